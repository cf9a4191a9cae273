/*
 * Answers rewarded-video requests from a setting: ShowAd takes the one pending slot and starts a
 * coroutine, which waits, frees the slot and reports through a callback.
 */
#include "services/rewarded_ad_stand_in.h"

#include <algorithm>

#include "platform/engine/routine.h"

namespace GameServices {

void RewardedAdStandIn::ShowAd(AdType, std::function<void(bool)> onShow,
                               std::function<void(const std::string&)> onFail) {
    ++requests;
    if (_pending) {
        // Still answered later, never within the request.
        StartCoroutine(AnswerLater(Answer::Fail, nullptr, [onFail](const std::string&) {
            if (onFail) onFail("Pending");
        }));
        return;
    }
    _pending = true;
    // `answer` is copied here, so a later change affects the next request, while answerFrames and
    // failText are read as the coroutine runs.
    StartCoroutine(AnswerLater(answer, std::move(onShow), std::move(onFail)));
}

Engine::Routine RewardedAdStandIn::AnswerLater(Answer a, std::function<void(bool)> onShow,
                                               std::function<void(const std::string&)> onFail) {
    // A refused request comes with a null onShow, so it leaves the earlier request's slot taken.
    const bool own = onShow != nullptr;
    for (int i = 0; i < std::max(answerFrames, 1); ++i) co_await Engine::NextFrame{};
    if (a == Answer::Never) co_return;  // stays pending
    // Cleared before the callbacks, so one of them can ask for another video at once.
    if (own) _pending = false;
    if (a == Answer::Fail) {
        if (onFail) onFail(failText);
    } else if (onShow) {
        onShow(a == Answer::Complete);
    }
}

// Leaves `out` untouched when it returns false.
bool ParseAnswer(const std::string& text, RewardedAdStandIn::Answer& out) {
    if (text == "complete")
        out = RewardedAdStandIn::Answer::Complete;
    else if (text == "cancel")
        out = RewardedAdStandIn::Answer::Cancel;
    else if (text == "fail")
        out = RewardedAdStandIn::Answer::Fail;
    else if (text == "never")
        out = RewardedAdStandIn::Answer::Never;
    else
        return false;
    return true;
}

}  // namespace GameServices
