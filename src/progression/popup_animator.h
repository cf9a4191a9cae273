#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

// The parameters a dialog's animator is driven by (bools and triggers), kept as state for the
// renderer to pose the dialog and for tests to read.
class PopupAnimator : public Engine::Component {
public:
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
    void SetTrigger(const std::string& name) { triggers.push_back(name); }

    std::map<std::string, bool> bools;
    std::vector<std::string> triggers;  // fired, oldest first
};

// A looping skeletal graphic on a button: cleared, looping its animation, or frozen on a frame.
class ButtonAnimation : public Engine::Component {
public:
    enum class State { Cleared, Looping, Frozen };
    State state = State::Cleared;
    std::string animation;
    float frozenAt = 0;
};
