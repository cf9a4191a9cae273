/*
 * Turns score, star and coin updates into the values the HUD draws; the bar either jumps to its
 * target or is moved by a single coroutine, which a newer update replaces.
 */
#include "core/scores_ui.h"

#include <algorithm>

#include "core/coins_ui.h"
#include "platform/engine/time.h"

namespace {
// A scale of 0 or less gives an empty bar instead of a division by zero; 1500 of 1000 is held at
// 1.
float Fraction(float score, float max) {
    return max > 0 ? std::clamp(score / max, 0.f, 1.f) : 0.f;
}
}  // namespace

void ScoresUI::UpdateCoinsUI(std::int32_t coins) {
    if (coinsUI) coinsUI->UpdateCoins(coins, true);
}

void ScoresUI::UpdateScoreUI(float max, float score, float duration) {
    if (barRoutine_.valid()) StopCoroutine(barRoutine_);
    barTarget_ = Fraction(score, max);
    if (duration <= 0) {
        barValue_ = barTarget_;
        barRoutine_ = {};
        return;
    }
    barRoutine_ = StartCoroutine(MoveBar(barValue_, barTarget_, duration));
}

Engine::Routine ScoresUI::MoveBar(float from, float to, float duration) {
    for (float t = 0; t < duration; t += Engine::Time::deltaTime()) {
        barValue_ = from + (to - from) * (t / duration);
        co_await Engine::NextFrame{};
    }
    // The loop stops short of t == duration, so the exact end value is set here.
    barValue_ = to;
    barRoutine_ = {};
}

void ScoresUI::UpdateStars(std::int32_t starsAmount) {
    starsShown_ = starsAmount;
}

void ScoresUI::PlaceStars(float s1, float s2, float s3) {
    starMarks_ = {s1, s2, s3};
}

void ScoresUI::LoadScore(float score, float max) {
    UpdateScoreUI(max, score, 0);
}

void ScoresUI::LoadStars(std::int32_t starsAmount) {
    starsShown_ = starsAmount;
}
