#pragma once
#include <string>

#include "progression/popup.h"
#include "shell/i_orientation.h"

class PopupUnderlay;
namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

// The dialog of a lost level: the coins collected, five more cards after a rewarded video
// (once per attempt), a retry for the level's price, the way home.
class LostPopup : public Popup, public IPopup, public IOrientation {
public:
    static constexpr std::int32_t AddedCards = 5;
    static constexpr float LandscapeInset = 110.f;
    static constexpr float LandscapeScale = 1.15f;

    // Designer-set.
    Engine::Button* continueButton = nullptr;
    Engine::Button* retryButton = nullptr;
    Engine::Button* homeButton = nullptr;
    Engine::Text* coinsNumber = nullptr;
    Engine::GameObject* character = nullptr;
    PopupUnderlay* underlay = nullptr;
    Engine::Image* continueBG = nullptr;  // the continue button's own image
    std::string enabledContinueBGSprite = "ButtonGreen", disabledContinueBGSprite = "ButtonGrey";
    Engine::Image* videoImage = nullptr;
    std::string enabledVideoSprite = "VideoIcon", disabledVideoSprite = "VideoIconOff";
    Engine::Image* cardImage = nullptr;
    Engine::Text* addCardsText = nullptr;
    std::string enabledCardSprite = "CardsIcon", disabledCardSprite = "CardsIconOff";
    Engine::Text* continueButtonText = nullptr;
    std::string enabledMaterial, disabledMaterial;  // font faces of the texts
    Engine::Image* levelIcon = nullptr;
    Engine::GameObject* nextLevelBox = nullptr;  // the level's price box
    Engine::Text* priceText = nullptr;

    void Setup(std::int32_t coinsCollected, const std::string& levelSprite, std::int32_t price,
               bool isContinueAvailable);
    void Show(std::int32_t levelID) override;
    void Hide() override;
    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

protected:
    void Awake() override;
    void Start() override;
};
