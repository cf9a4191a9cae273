/*
 * Declares the dialog that GamePopup opens after a won level. GamePopup calls Setup with the
 * level's results and then Show, so the contents are in place before the dialog opens. The clicks
 * of the continue and replay buttons are subscribed to by GamePopup, not passed on through an
 * event of this class. When a replay is refused, GamePopup calls Show again with no new Setup, so
 * what the last Setup wrote has to survive a Hide.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "progression/popup.h"
#include "shell/i_orientation.h"

class ButtonAnimation;
class PopupAnimator;
class PopupStar;
class PopupUnderlay;
struct LevelDefinition;
namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

// The dialog of a won level: its stars, the coins it paid, the next level's picture, replay or
// on to the map.
class CompletePopup : public Popup, public IPopup, public IOrientation {
public:
    static constexpr float StarSoundSpacing = 0.5f;
    static constexpr float ButtonAnimationDelay = 2.f;
    static constexpr float ButtonFreezeAt = 1.5f;
    static constexpr float LandscapeInset = 71.f;
    static constexpr float LandscapeScale = 1.15f;

    // Designer-set.
    Engine::Button* continueButton = nullptr;
    Engine::Button* replayButton = nullptr;
    std::array<PopupStar*, 3> stars{};
    Engine::Image* nextLevelIcon = nullptr;
    PopupAnimator* starsAnimator = nullptr;
    Engine::GameObject* character = nullptr;
    PopupUnderlay* underlay = nullptr;
    Engine::GameObject* confetti = nullptr;
    ButtonAnimation* continueButtonAnimation = nullptr;
    Engine::GameObject* normalBox = nullptr;
    Engine::GameObject* replayBox = nullptr;
    Engine::Text* levelRewardNumber = nullptr;
    Engine::Text* starsRewardNumber = nullptr;
    Engine::Text* coinsCollectedNumber = nullptr;
    Engine::Text* totalNumber = nullptr;
    std::vector<std::string> starSounds{"star1", "star2", "star3"};
    std::vector<std::string> starShining{"starShining"};

    // The first five arguments are 32-bit integers in a row, so a swapped pair still compiles;
    // GamePopup::LevelCompleted passes them in this order. It hands nextLevel on without a null
    // check.
    void Setup(std::int32_t starsAmount, std::int32_t starsReward, std::int32_t levelReward,
               std::int32_t coinsEarned, std::int32_t total, const LevelDefinition* nextLevel);
    void Show(std::int32_t levelID) override;
    void Hide() override;
    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

    std::int32_t lastStars() const { return _lastStars; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SlidIn();
    Engine::Routine StarSounds(std::int32_t count);
    Engine::Routine ButtonAnimationLoop();

    std::int32_t _lastStars = 0;
    bool _isReplay = false;
    Engine::RoutineHandle _starSounds, _buttonLoop;
};
