/*
 * Presents a finished level's stars and rewards. Setup must run before Show: it stores the star
 * count that Show and SlidIn pass to the animator and the sounds. When the show tween completes,
 * SlidIn starts two coroutines, one for the star sounds and one for the continue button. Hide
 * stops both, then clears the visuals once its own tween ends.
 */
#include "progression/complete_popup.h"

#include "core/board_ports.h"
#include "core/level_definition.h"
#include "core/ui_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/popup_animator.h"
#include "progression/popup_star.h"
#include "progression/popup_underlay.h"
#include "shell/audio_manager.h"
#include "shell/rect_extensions.h"

namespace {
constexpr const char* S1 = "Star 1";
constexpr const char* S2 = "Star 2";
constexpr const char* S3 = "Star 3";
constexpr const char* EmptyTrigger = "Empty";
constexpr const char* StatsText = "Stats Text";

void SetNumber(Engine::Text* text, std::int32_t value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void CompletePopup::Awake() {
    if (replayButton) replayButton->onClick.Subscribe(GetLifetime(), [this] { Hide(); });
}

void CompletePopup::Start() {
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
}

void CompletePopup::Setup(std::int32_t starsAmount, std::int32_t starsReward, std::int32_t levelReward,
                          std::int32_t coinsEarned, std::int32_t total, const LevelDefinition* nextLevel) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // With starsAmount 2, indexes 0 and 1 are enabled and index 2 is disabled.
        if (static_cast<std::int32_t>(i) < starsAmount)
            stars[i]->EnableStar();
        else
            stars[i]->DisableStar();
    }
    _lastStars = starsAmount;
    SetNumber(levelRewardNumber, levelReward);
    SetNumber(starsRewardNumber, starsReward);
    SetNumber(coinsCollectedNumber, coinsEarned);
    SetNumber(totalNumber, total);
    // Without a next level the icon keeps its previous sprite.
    if (nextLevelIcon && nextLevel) nextLevelIcon->spriteName = nextLevel->levelIcon;
    _isReplay = UIManager::Replay;
    if (replayBox) replayBox->SetActive(_isReplay);
    if (normalBox) normalBox->SetActive(!_isReplay);
}

void CompletePopup::Show(std::int32_t levelID) {
    if (confetti) confetti->SetActive(true);
    BoardPorts::PlaySFX("popupIn");
    ShowTween().OnComplete(GetLifetime(), [this] { SlidIn(); });
    // Level ids count from 0, so id 0 is shown as 1.
    SetLevelText(levelID + 1);
    ChangePopupState(true);
    if (character) character->SetActive(true);
    if (underlay) underlay->Show();
    if (starsAnimator) {
        // Set ahead of the "Star 1" trigger, which SlidIn fires after the tween. Two stars give
        // true for "Star 2" and false for "Star 3".
        starsAnimator->SetBool(S2, _lastStars >= 2);
        starsAnimator->SetBool(S3, _lastStars >= 3);
    }
}

void CompletePopup::SlidIn() {
    if (starsAnimator) {
        if (_lastStars >= 1) starsAnimator->SetTrigger(S1);
        starsAnimator->SetTrigger(StatsText);
    }
    // Ends routines left from an earlier showing, so sounds do not overlap.
    StopCoroutine(_starSounds);
    StopCoroutine(_buttonLoop);
    _starSounds = StartCoroutine(StarSounds(_lastStars));
    _buttonLoop = StartCoroutine(ButtonAnimationLoop());
}

Engine::Routine CompletePopup::StarSounds(std::int32_t count) {
    if (!starShining.empty()) BoardPorts::PlaySFX(starShining.front());
    for (std::int32_t i = 0; i < count && !starSounds.empty(); ++i) {
        co_await Engine::WaitForSeconds{StarSoundSpacing};
        // The index wraps when stars outnumber sounds: three stars with two sounds play 0, 1, 0.
        // An empty list ends the loop before the modulo could divide by zero.
        BoardPorts::PlaySFX(starSounds[static_cast<std::size_t>(i) % starSounds.size()]);
    }
}

// Runs once, despite its name: it clears the button's animation, waits, then sets the Looping
// state.
Engine::Routine CompletePopup::ButtonAnimationLoop() {
    if (continueButtonAnimation) continueButtonAnimation->state = ButtonAnimation::State::Cleared;
    co_await Engine::WaitForSeconds{ButtonAnimationDelay};
    if (continueButtonAnimation) {
        continueButtonAnimation->animation = "animation";
        continueButtonAnimation->state = ButtonAnimation::State::Looping;
    }
}

void CompletePopup::Hide() {
    if (underlay) underlay->Hide();
    // Stopped before the button is frozen below; a routine still waiting would set it back to
    // Looping.
    StopCoroutine(_buttonLoop);
    StopCoroutine(_starSounds);
    // The callback waits for the tween, so the stars, character and confetti stay visible while
    // the popup leaves.
    HideTween().OnComplete(GetLifetime(), [this] {
        if (popup) popup->SetAnchors({0, 1}, {1, 2});
        isVisible = false;
        if (starsAnimator) starsAnimator->SetTrigger(EmptyTrigger);
        if (character) character->SetActive(false);
        if (auto* audio = AudioManager::Instance()) audio->StopSFXLayer2();
        for (PopupStar* star : stars)
            if (star) star->DisableStar();
        if (confetti) confetti->SetActive(false);
        ChangePopupState(false);
    });
    if (starsAnimator) {
        // Runs without waiting for the tween, unlike the callback above.
        starsAnimator->SetBool(S2, false);
        starsAnimator->SetBool(S3, false);
    }
    if (continueButtonAnimation) {
        continueButtonAnimation->state = ButtonAnimation::State::Frozen;
        continueButtonAnimation->frozenAt = ButtonFreezeAt;
    }
}

void CompletePopup::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    FitFrameToOrientation(newOrientation == ViewportHandler::OrientationEnum::Landscape, LandscapeInset,
                          LandscapeScale);
}
