/*
 * Each request is recorded at once, and for awards and coin flights the callback then runs after a
 * set delay, never inside the call itself.
 */
#include "core/level_flow_stand_ins.h"

#include "core/level_definition.h"

void RecordingAwardManager::GiveAward(std::function<void()> onComplete) {
    ++awardsGiven;
    // The closure owns the callback, which must outlive this call; an empty one is skipped.
    Invoke(animationSeconds, [fn = std::move(onComplete)] {
        if (fn) fn();
    });
}

void StandInCoinsVFX::Fly(Engine::Vector3 from, std::int32_t count, std::function<void()> onFirstArrived) {
    flights.push_back({from, count});
    Invoke(flightSeconds, [fn = std::move(onFirstArrived)] {
        if (fn) fn();
    });
}

void RecordingLevelAnalytics::LevelUp(std::int32_t levelID, const LevelResult& levelResult) {
    calls.push_back("LevelUp " + std::to_string(levelID) + " stars " +
                    std::to_string(levelResult.starsAmount));
}
