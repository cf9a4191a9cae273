#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"

// Stand-ins for the systems around a level until they exist (awards, the character, the coin
// flights, analytics, the leaderboard, the map's scene load). Each records what it was asked and
// answers as the real one does: on a later frame or after its animation. Tests and the scripted
// driver read them through their public fields.

class RecordingAwardManager : public Engine::Component, public IAwardManager {
public:
    float animationSeconds = 1.0f;  // the award's flight
    int resets = 0;
    int awardsGiven = 0;
    void ResetAward() override { ++resets; }
    void GiveAward(std::function<void()> onComplete) override;
};

class RecordingCharacter : public Engine::Component, public ICharacterAnimation {
public:
    std::vector<std::string> played;
    void PlayAnimation(const std::string& name) override { played.push_back(name); }
};

class StandInCoinsVFX : public Engine::Component, public ICoinsVFX {
public:
    struct Flight {
        Engine::Vector3 from;
        std::int32_t count;
    };
    float flightSeconds = 0.5f;
    std::vector<Flight> flights;
    void Fly(Engine::Vector3 from, std::int32_t count, std::function<void()> onFirstArrived) override;
};

class RecordingLevelAnalytics : public Engine::Component, public ILevelAnalytics {
public:
    std::vector<std::string> calls;
    void LevelUp(std::int32_t levelID, const LevelResult& levelResult) override;
    void Replay(std::int32_t levelID) override { calls.push_back("Replay " + std::to_string(levelID)); }
};

class RecordingLeaderboard : public Engine::Component, public ILeaderboard {
public:
    int levelsCompleted = 0;
    void LevelCompleted() override { ++levelsCompleted; }
};

class RecordingSceneLoader : public Engine::Component, public ISceneLoader {
public:
    int questMapLoads = 0;
    void LoadQuestMap() override { ++questMapLoads; }
};
