#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/level_flow_ports.h"
#include "core/level_result.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class CardComboSound;
class ComboBar;
class ComboPopup;
class IPlayerRecordSave;
class ScoresUI;
class SwapDeck;
struct LevelDefinition;

// A level's score, combo, stars and coins. Coins go straight into the player's wallet and are
// saved at once, so a lost level keeps what it earned.
class ScoresController : public Engine::Component {
public:
    Engine::Event<> OnComboReached;                        // the chain reached its fifth step
    Engine::Event<const LevelResult&> OnScoresCalculated;  // the result of a won level

    static constexpr std::int32_t CoinsPerCardCLick = 1;
    static constexpr std::int32_t CoinsBonusPerCard = 2;
    static constexpr std::int32_t ScorePerCard = 100;
    static constexpr std::int32_t ScorePerSwap = 100;
    static constexpr std::int32_t ScorePerBooster = 30;
    static constexpr std::int32_t ComboStep = 1;
    static constexpr std::int32_t ComboStartValue = 0;
    static constexpr std::int32_t MaxCombo = 5;
    static constexpr std::int32_t ExtraScore = 1000;
    static constexpr float BarMoveDuration = 0.5f;
    static constexpr float StarsShowDelay = 1.4f;

    IPlayerRecordSave* saveController = nullptr;  // the player record, set by the level driver
    // Designer-set references.
    ICoinsVFX* coinsVFX = nullptr;
    IAwardManager* awardManager = nullptr;
    ICharacterAnimation* characterController = nullptr;
    ComboBar* comboBar = nullptr;
    ComboPopup* comboPopup = nullptr;
    CardComboSound* cardComboSound = nullptr;
    std::vector<IScoredBoost*> boosts;
    ScoresUI* scoresUI = nullptr;

    std::int32_t CoinsCollected() const { return _coinsCollected; }
    std::int32_t AwardCoins() const { return _awardCoins; }
    std::int32_t coins = 0;
    std::int32_t Combo() const { return _combo; }
    bool comboShield = true;
    float _star1 = 0, _star2 = 0, _star3 = 0;
    std::int32_t _lastStars = 0;
    std::int32_t Score() const { return _score; }

    void StartNewLevel(const LevelDefinition& level);
    void LoadLevel(const LevelDefinition& level, std::int32_t savedCombo, std::int32_t newScore,
                   bool saveComboShield, bool save2x);
    void CardClickCompleted(Engine::Vector3 cardPosition);
    void ResetComboMultiplier(bool inGame);
    LevelResult LevelCompleted(std::int32_t swapsRemaining);
    // The level-end tally over the stock's card backs; onComplete when it has finished.
    void AnimateLevelComplete(SwapDeck& swapDeck, std::function<void()> onComplete);

    void CalculateStars(std::int32_t cardsCount, std::int32_t swapsCount, std::int32_t starsDifficulty);
    std::int32_t GetStars() const { return StarsOf(static_cast<float>(_score)); }
    std::int32_t StarsOf(float score) const;
    void UpdateStars(bool comboSoundPlaying);
    // The score bar's full scale.
    float BarScale() const { return _star3 + ExtraScore; }

    void AddCoins(std::int32_t coinsAdded, bool updateUI);
    void SetCoins(std::int32_t newAmount);
    void UpdateCoinsUI();
    void Award(std::int32_t coinsAdded);

    // The wait after card back i of the tally (one frame when it comes out at most 0.001 s).
    static float TallyDelay(std::int32_t i, std::int32_t swaps);
    bool IsTallying() const { return _tally.valid(); }

protected:
    void Start() override;

private:
    void Thresholds(const LevelDefinition& level);
    void SaveRecord();
    void BoostUsed(ItemType type);
    void FlyCoins(Engine::Vector3 from, std::int32_t count);
    std::int32_t Wallet() const;
    Engine::Routine Tally(SwapDeck* swapDeck, std::function<void()> onComplete);

    std::int32_t _coinsCollected = 0;
    std::int32_t _awardCoins = 0;
    std::int32_t _combo = ComboStartValue;
    std::int32_t _score = 0;
    Engine::RoutineHandle _tally;
};
