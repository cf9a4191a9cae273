#pragma once
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "services/ads_controller.h"

namespace GameServices {

// Stands in for the ad mediation until the networks exist: the outcome of the next videos is a
// setting, the answer comes `answerFrames` frames later (never within the request), and a
// request may be left unanswered for a test to settle. A request while one is pending fails
// with "Pending", as the mediation keeps one request per ad type.
class RewardedAdStandIn : public Engine::Component, public IAdsManager {
public:
    enum class Answer { Complete, Cancel, Fail, Never };
    Answer answer = Answer::Complete;
    std::string failText = "NoAds";
    int answerFrames = 1;
    int requests = 0;

    void ShowAd(AdType type, std::function<void(bool)> onShow,
                std::function<void(const std::string&)> onFail) override;
    bool Pending() const { return _pending; }

private:
    Engine::Routine AnswerLater(Answer a, std::function<void(bool)> onShow,
                                std::function<void(const std::string&)> onFail);
    bool _pending = false;
};

// "complete", "cancel", "fail", "never": false for anything else.
bool ParseAnswer(const std::string& text, RewardedAdStandIn::Answer& out);

}  // namespace GameServices
