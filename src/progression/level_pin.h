#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
struct LevelDefinition;

// One level's button on the quest map: its number, the stars earned, the lock and the marks.
class LevelPin : public Engine::Component {
public:
    // Designer-set.
    Engine::Text* levelIdText = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* levelPin = nullptr;  // the body
    std::array<Engine::GameObject*, 3> stars{};
    Engine::GameObject* lockImage = nullptr;
    Engine::Image* modifierImage = nullptr;  // ice, keys or hard

    std::int32_t levelID = -1;
    const LevelDefinition* levelObject = nullptr;

    void SetLevel(std::int32_t newLevelID, int starsAmount, bool isUnlocked, const LevelDefinition& level);
    void SetStars(int starsAmount);
    void SetPin(const char* sprite);
    bool Unlocked() const { return _unlocked; }
    int StarsAmount() const { return _starsAmount; }

private:
    bool _unlocked = false;
    int _starsAmount = 0;
};
