/*
 * Writes both viewport orientation events into one list in order of arrival, so a test can check
 * their sequence and frames together and clear the list between steps.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "shell/viewport_handler.h"

// Records both orientation events with the frame they arrived in: "change landscape @12".
class OrientationRecorder : public Engine::Component {
public:
    using O = ViewportHandler::OrientationEnum;
    std::vector<std::string> calls;

protected:
    void Awake() override {
        // The events are static and can outlast this component. Its lifetime bounds the
        // subscriptions, since the handlers capture this.
        ViewportHandler::OnOrientationChange.Subscribe(GetLifetime(), [this](O o) { Record("change", o); });
        ViewportHandler::OnOrientationChangeCompleted.Subscribe(GetLifetime(),
                                                                [this](O o) { Record("completed", o); });
    }

private:
    void Record(const char* what, O o) {
        calls.push_back(std::string(what) + (o == O::Portrait ? " portrait" : " landscape") + " @" +
                        std::to_string(Engine::Time::frameCount()));
    }
};
