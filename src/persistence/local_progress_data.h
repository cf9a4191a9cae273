#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

class GameBoard;

// The levels ever started, kept as "attemptedLevels" ("0,1,5"): analytics asks whether a level
// was played before.
class LocalProgressData : public Engine::Component {
public:
    static constexpr const char* AttemptedLevelsKey = "attemptedLevels";

    GameBoard* gameBoard = nullptr;  // designer-set
    std::vector<std::int32_t> attemptedLevels;

    bool WasPlayed(std::int32_t level) const;

    static std::vector<std::int32_t> Parse(const std::string& text);
    static std::string Join(const std::vector<std::int32_t>& levels);

protected:
    void Awake() override;
    void Start() override;

private:
    void Subscribe();
    void LevelLoaded();
    bool _subscribed = false;
};
