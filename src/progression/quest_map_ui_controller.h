#pragma once
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine
class IInGameShop;
class LevelPin;
class LevelPopup;
class LoadingScreen;
class SaveController;

// The map's interface: a pin's press, the level popup, paying for a level and starting it, and
// the walk from a won pin to the next one.
class QuestMapUIController : public Engine::Component {
public:
    static constexpr float WalkSeconds = 1.2f;
    // The character stands beside its pin, above and to the left, so the number stays readable.
    static constexpr Engine::Vector2 CharacterOffset{-115, 70};

    // Designer-set.
    Engine::Button* playButton = nullptr;
    Engine::Text* playButtonText = nullptr;
    Engine::RectTransform* characterRect = nullptr;
    Engine::RectTransform* pinHighlight = nullptr;
    LevelPopup* levelPopup = nullptr;
    IInGameShop* inGameShop = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    SaveController* save = nullptr;

    void LevelPinClicked(LevelPin& pin);
    void ShowPopup();
    void SetDefaultActiveLevel(LevelPin& pin);
    // The walk from the pin just won to the next one, which then opens its popup.
    void SetLevelPinComplete(LevelPin& lastPin, LevelPin& currentPin);

    LevelPin* ActiveLevel() const { return _activeLevel; }
    bool Animating() const { return _animationHold; }
    bool SavedLevel(std::int32_t level) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceCharacter(LevelPin& pin);
    void SetPlayText(std::int32_t level);
    void Play();
    void TryLoadGameScene();

    LevelPin* _activeLevel = nullptr;
    LevelPin* _defaultActiveLevel = nullptr;
    bool _animationHold = false;
    bool _loading = false;
    Engine::Tween _walk;
};
