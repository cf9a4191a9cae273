/*
 * Turns plays, boosters and the end of a level into score, combo, stars and coins. StartNewLevel
 * or LoadLevel sets the star thresholds first; each CardClickCompleted then raises the combo,
 * score and wallet, and LevelCompleted adds the bonus for leftover swaps. Coins enter the wallet
 * at once, while the coin flights just refresh the number on screen when they land, so an
 * interrupted animation costs no money.
 */
#include "core/scores_controller.h"

#include <algorithm>
#include <cmath>

#include "core/board_ports.h"
#include "core/card_combo_sound.h"
#include "core/combo_bar.h"
#include "core/combo_popup.h"
#include "core/deck_visual.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/saturating.h"
#include "core/scores_ui.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "platform/services/log.h"

using Orvane::Services::Log;

void ScoresController::Start() {
    for (IScoredBoost* boost : boosts)
        if (boost) boost->SubscribeBoostUsed(GetLifetime(), [this](ItemType type) { BoostUsed(type); });
}

// Thresholds grow with the card count, the stock and the level's difficulty. With swapsCount 0 and
// 30 cards, 21 draws are counted.
void ScoresController::CalculateStars(std::int32_t cardsCount, std::int32_t swapsCount,
                                      std::int32_t starsDifficulty) {
    // A level without its own stock size plays 51 - n draws after the first swap card.
    const std::int32_t swaps = swapsCount != 0 ? swapsCount : 51 - cardsCount;
    const double cardsScore = static_cast<double>(cardsCount) * ScorePerCard;
    const float a = static_cast<float>(cardsScore * 0.5);
    const auto b =
        static_cast<float>(starsDifficulty + cardsScore + static_cast<double>(swaps) * ScorePerSwap);
    // The second threshold lies midway between the other two. If cardsScore is 1000 and b is 2000,
    // a is 500 and the stars come at 300, 750 and 1200.
    _star1 = static_cast<float>(a * 0.6);
    _star2 = static_cast<float>((a + b) * 0.5 * 0.6);
    _star3 = static_cast<float>(b * 0.6);
}

void ScoresController::Thresholds(const LevelDefinition& level) {
    CalculateStars(static_cast<std::int32_t>(level.cards.size()), level.swapsRemaining,
                   level.starsDifficulty);
}

// Tests the highest threshold first, and a score equal to a threshold earns its star.
std::int32_t ScoresController::StarsOf(float score) const {
    if (score >= _star3) return 3;
    if (score >= _star2) return 2;
    if (score >= _star1) return 1;
    return 0;
}

void ScoresController::StartNewLevel(const LevelDefinition& level) {
    _score = 0;
    _coinsCollected = 0;
    _awardCoins = 0;
    _lastStars = 0;
    if (awardManager) awardManager->ResetAward();
    // False resets the combo without spending a shield or playing the swap sound.
    ResetComboMultiplier(false);
    if (characterController) characterController->PlayAnimation("Start");
    Thresholds(level);
    if (scoresUI) {
        scoresUI->UpdateScoreUI(BarScale(), static_cast<float>(_score), BarMoveDuration);
        scoresUI->LoadStars(0);
        scoresUI->PlaceStars(_star1 / BarScale(), _star2 / BarScale(), _star3 / BarScale());
    }
}

void ScoresController::LoadLevel(const LevelDefinition& level, std::int32_t savedCombo, std::int32_t newScore,
                                 bool saveComboShield, bool save2x) {
    UIManager::ComboShield = saveComboShield;
    UIManager::DoubleCoins = save2x;
    _score = newScore;
    Thresholds(level);
    if (characterController) characterController->PlayAnimation("Start");
    // Taken after the score and thresholds are restored, so stars already earned are not
    // celebrated again on the next play.
    _lastStars = GetStars();
    if (scoresUI) {
        scoresUI->LoadScore(static_cast<float>(_score), BarScale());
        scoresUI->PlaceStars(_star1 / BarScale(), _star2 / BarScale(), _star3 / BarScale());
        scoresUI->LoadStars(_lastStars);
    }
    // A full combo is paid out and reset within the play that reaches it, so a restored one must
    // stay below MaxCombo.
    _combo = std::clamp(savedCombo, 0, MaxCombo - 1);
    if (comboBar) {
        comboBar->LoadComboBar(_combo);
        comboBar->SetComboShield(saveComboShield);
        if (saveComboShield) comboBar->PlayShieldAnim(ComboShieldAnim::Show);
    }
}

void ScoresController::CardClickCompleted(Engine::Vector3 cardPosition) {
    // The tap that wins or loses the level has already moved the game out of Playing.
    if (GameManager::GameState() != GameState::Playing) return;
    // Each play arms the shield again, so after saving one streak it can save another once a card
    // has been played.
    if (UIManager::ComboShield) comboShield = true;

    if (_combo < MaxCombo) _combo += ComboStep;
    if (comboBar) comboBar->UpdateComboBar(_combo);
    if (cardComboSound) cardComboSound->PlayComboSound(_combo);

    _score = Saturating::Add(_score, ScorePerCard);
    // Uses the combo already raised by this play and not yet reset, so the play that fills the bar
    // pays at the full multiplier.
    const std::int32_t playCoins = _combo * CoinsPerCardCLick * (UIManager::DoubleCoins ? 2 : 1);
    _coinsCollected = Saturating::Add(_coinsCollected, playCoins);

    bool comboSoundPlaying = false;
    if (_combo == MaxCombo) {
        _combo = ComboStartValue;
        if (characterController) characterController->PlayAnimation("StarCollected");
        OnComboReached.Raise();
        if (awardManager) {
            // The award may finish after this component is gone, so the callback checks the
            // lifetime before touching members.
            Engine::Lifetime life = GetLifetime();
            awardManager->GiveAward([this, life] {
                if (life.Alive() && comboBar) comboBar->ResetComboBar(false);
            });
        } else if (comboBar) {
            comboBar->ResetComboBar(false);
        }
        if (comboPopup) comboPopup->ShowCombo();
        comboSoundPlaying = true;
    }

    AddCoins(playCoins, false);
    SaveRecord();
    FlyCoins(cardPosition, playCoins);
    if (scoresUI) scoresUI->UpdateScoreUI(BarScale(), static_cast<float>(_score), BarMoveDuration);
    UpdateStars(comboSoundPlaying);
}

// With inGame true, an armed shield is used up and the combo survives; otherwise the swap sound
// plays and the combo returns to its start value.
void ScoresController::ResetComboMultiplier(bool inGame) {
    if (inGame) {
        if (UIManager::ComboShield && comboShield) {
            Log::Info("Combo shield save");
            comboShield = false;
            if (comboBar) comboBar->PlayShieldAnim(ComboShieldAnim::Action);
            return;
        }
        BoardPorts::PlaySFX("swapSFX");
    }
    _combo = ComboStartValue;
    if (comboBar) comboBar->ResetComboBar(true);
}

void ScoresController::UpdateStars(bool comboSoundPlaying) {
    const std::int32_t stars = GetStars();
    if (stars >= 1 && stars != _lastStars) {
        if (characterController) characterController->PlayAnimation("StarCollected");
        // Shows the count as it stands when the delay ends: a win in between may have added stars.
        Invoke(StarsShowDelay, [this] {
            if (scoresUI) scoresUI->UpdateStars(_lastStars);
        });
        // Left out when the same play completed a combo, so the two sounds don't overlap.
        if (!comboSoundPlaying) BoardPorts::PlaySFX("starsAchieved");
    }
    _lastStars = stars;
}

LevelResult ScoresController::LevelCompleted(std::int32_t swapsRemaining) {
    // Leftover swaps are scored before the stars are counted, so they can lift the result by a
    // star.
    _score = Saturating::Add(_score, Saturating::Multiply(swapsRemaining, ScorePerSwap));
    LevelResult result;
    result.starsAmount = GetStars();
    result.coinsEarned = Saturating::Add(_coinsCollected, _awardCoins);
    result.levelReward = Saturating::Multiply(Saturating::Multiply(swapsRemaining, CoinsBonusPerCard),
                                              UIManager::DoubleCoins ? 2 : 1);
    // Play and award coins are in the wallet already.
    AddCoins(Saturating::Add(result.starsReward(), result.levelReward), false);
    SaveRecord();
    if (scoresUI) {
        scoresUI->UpdateScoreUI(BarScale(), static_cast<float>(_score), BarMoveDuration);
        scoresUI->LoadStars(result.starsAmount);
    }
    _lastStars = result.starsAmount;
    if (comboBar) comboBar->SetComboShield(false);
    OnScoresCalculated.Raise(result);
    return result;
}

float ScoresController::TallyDelay(std::int32_t i, std::int32_t swaps) {
    const double x = static_cast<double>(i) / swaps - 1.0;
    return static_cast<float>(0.35 - 0.35 * std::sqrt(1.0 - x * x));
}

void ScoresController::AnimateLevelComplete(SwapDeck& swapDeck, std::function<void()> onComplete) {
    // A tally cut off here never calls its onComplete.
    if (_tally.valid()) StopCoroutine(_tally);
    _tally = StartCoroutine(Tally(&swapDeck, std::move(onComplete)));
}

Engine::Routine ScoresController::Tally(SwapDeck* swapDeck, std::function<void()> onComplete) {
    co_await Engine::WaitForSeconds{1.f};
    const std::int32_t swaps = swapDeck->swapsRemaining;
    if (swaps > 0) {
        const std::int32_t m = std::min(swaps, 4);
        // Runs m + 1 steps, as 0 is included: 10 swaps give 4, 3, 2, 1, 0. This is display only;
        // no coins are added here.
        for (std::int32_t i = m; i >= 0; --i) {
            if (swapDeck->deckVisual) {
                swapDeck->deckVisual->DeckAnimate(i, [this, m](Engine::Vector3 from) { FlyCoins(from, m); });
            }
            const float wait = TallyDelay(i, swaps);
            // When i equals swaps the wait is 0, so the step just yields one frame.
            if (wait <= 0.001f)
                co_await Engine::NextFrame{};
            else
                co_await Engine::WaitForSeconds{wait};
        }
        co_await Engine::WaitForSeconds{1.f};
    }
    // Cleared before the callback, so that a new tally started from it doesn't try to stop this
    // one.
    _tally = {};
    if (onComplete) onComplete();
}

void ScoresController::FlyCoins(Engine::Vector3 from, std::int32_t count) {
    if (!coinsVFX) {
        UpdateCoinsUI();
        return;
    }
    Engine::Lifetime life = GetLifetime();
    coinsVFX->Fly(from, count, [this, life] {
        if (life.Alive()) UpdateCoinsUI();
    });
}

std::int32_t ScoresController::Wallet() const {
    return saveController ? saveController->Coins() : coins;
}

// With a save controller its total replaces the local sum, so coins mirrors the saved wallet.
void ScoresController::AddCoins(std::int32_t coinsAdded, bool updateUI) {
    coins = Saturating::Add(coins, coinsAdded);
    if (saveController) {
        saveController->AddCoins(coinsAdded);
        coins = saveController->Coins();
    }
    if (updateUI) UpdateCoinsUI();
}

void ScoresController::SetCoins(std::int32_t newAmount) {
    coins = newAmount;
    if (saveController) saveController->SetCoins(newAmount);
    UpdateCoinsUI();
}

void ScoresController::UpdateCoinsUI() {
    if (scoresUI) scoresUI->UpdateCoinsUI(Wallet());
}

// Paid into the wallet now and also counted apart, so LevelCompleted can report it in coinsEarned
// without paying it twice.
void ScoresController::Award(std::int32_t coinsAdded) {
    AddCoins(coinsAdded, false);
    _awardCoins = Saturating::Add(_awardCoins, coinsAdded);
}

void ScoresController::BoostUsed(ItemType type) {
    // Undo earns no booster points.
    if (type == ItemType::Undo) return;
    _score = Saturating::Add(_score, ScorePerBooster);
    if (scoresUI) scoresUI->UpdateScoreUI(BarScale(), static_cast<float>(_score), BarMoveDuration);
    UpdateStars(false);
}

void ScoresController::SaveRecord() {
    if (saveController) saveController->Save();
}
