#include "core/scores_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_ports.h"
#include "core/card_combo_sound.h"
#include "core/coins_ui.h"
#include "core/combo_bar.h"
#include "core/combo_popup.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/level_flow_stand_ins.h"
#include "core/scores_ui.h"
#include "core/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"

namespace {

struct SoundLog : ISoundEffects {
    std::vector<std::string> clips;
    void PlaySFX(std::string_view clip) override { clips.emplace_back(clip); }
    int Count(std::string_view clip) const {
        return static_cast<int>(std::count(clips.begin(), clips.end(), std::string(clip)));
    }
};

// The cards keep their default values; the tests here use only how many there are.
LevelDefinition Level(int cards, std::int16_t swaps, std::int32_t starsDifficulty = 0) {
    LevelDefinition level;
    level.cards.resize(cards);
    level.swapsRemaining = swaps;
    level.starsDifficulty = starsDifficulty;
    return level;
}

class ScoresTest : public ::testing::Test {
protected:
    ScoresTest() {
        // The flags are static and would otherwise carry over from an earlier test.
        UIManager::ResetLevelBoosters();
        BoardPorts::sound = &sounds;
        // Plays are counted only in this state, see TapOutsidePlayingScoresNothing.
        GameManager::WriteGameStateDirect(GameState::Playing);
        auto& obj = Engine::GameObject::Create("scores");
        scores = &obj.AddComponent<ScoresController>();
        bar = &obj.AddComponent<ComboBar>();
        ui = &obj.AddComponent<ScoresUI>();
        coinsUI = &obj.AddComponent<CoinsUI>();
        awards = &obj.AddComponent<RecordingAwardManager>();
        character = &obj.AddComponent<RecordingCharacter>();
        vfx = &obj.AddComponent<StandInCoinsVFX>();
        popup = &obj.AddComponent<ComboPopup>();
        comboSound = &obj.AddComponent<CardComboSound>();
        ui->coinsUI = coinsUI;
        scores->scoresUI = ui;
        scores->comboBar = bar;
        scores->awardManager = awards;
        scores->characterController = character;
        scores->coinsVFX = vfx;
        scores->comboPopup = popup;
        scores->cardComboSound = comboSound;
        // Gives the components their first frame after all references are set and before the level
        // begins.
        run.Frame();
        scores->StartNewLevel(level);
    }
    ~ScoresTest() override {
        // The port points at a member of this fixture, so it must be cleared before the members
        // are destroyed.
        BoardPorts::sound = nullptr;
        UIManager::ResetLevelBoosters();
        GameManager::WriteGameStateDirect(GameState::Idle);
    }

    // Coins of each play, as the wallet sees them.
    std::vector<std::int32_t> Plays(int n) {
        // Measured as the change in the wallet, so a play that is refused shows up as 0.
        std::vector<std::int32_t> paid;
        for (int i = 0; i < n; ++i) {
            const std::int32_t before = scores->coins;
            scores->CardClickCompleted({});
            paid.push_back(scores->coins - before);
        }
        return paid;
    }

    // Declared before the runner, which is built from it, and ready before the constructor body
    // creates any object.
    Engine::World world;
    Engine::HeadlessRunner run{world};
    SoundLog sounds;
    Orvane::Services::LogCapture log;
    LevelDefinition level = Level(28, 0);
    ScoresController* scores;
    ComboBar* bar;
    ScoresUI* ui;
    CoinsUI* coinsUI;
    RecordingAwardManager* awards;
    RecordingCharacter* character;
    StandInCoinsVFX* vfx;
    ComboPopup* popup;
    CardComboSound* comboSound;
};

TEST(ScoresThresholdsTest, TwentyEightCardLevels) {
    // The rows fit one rule: the first mark is 30 per card, the third is 0.6 of b, and the second
    // lies midway. Here b is 100 per card plus 100 per swap plus the difficulty. For the last row
    // that is 0.6 * (2800 + 2000 + 500) = 3180 and (840 + 3180) / 2 = 2010.
    const struct {
        std::int16_t swaps;
        std::int32_t difficulty;
        float s1, s2, s3;
    } cases[] = {
        {0, 0, 840, 1950, 3060},   // 51 - 28 = 23 swaps
        {20, 0, 840, 1860, 2880},  // b = 2800 + 2000
        {20, 500, 840, 2010, 3180},
    };
    Engine::World world;
    auto& s = Engine::GameObject::Create("s").AddComponent<ScoresController>();
    for (const auto& c : cases) {
        s.CalculateStars(28, c.swaps, c.difficulty);
        EXPECT_FLOAT_EQ(s._star1, c.s1) << c.swaps;
        EXPECT_FLOAT_EQ(s._star2, c.s2) << c.swaps;
        EXPECT_FLOAT_EQ(s._star3, c.s3) << c.swaps;
    }
    // Back to the first row's marks, as the loop ended on the last row's. A mark is inclusive: 840
    // already earns the star that 839 does not.
    s.CalculateStars(28, 0, 0);
    // The bar runs 1000 past the third mark, 3060 + 1000, so that mark sits short of its end.
    EXPECT_FLOAT_EQ(s.BarScale(), 4060);
    EXPECT_EQ(s.StarsOf(839), 0);
    EXPECT_EQ(s.StarsOf(840), 1);
    EXPECT_EQ(s.StarsOf(1949), 1);
    EXPECT_EQ(s.StarsOf(1950), 2);
    EXPECT_EQ(s.StarsOf(3060), 3);
}

TEST_F(ScoresTest, NewLevelPlacesTheStarMarksOnTheBar) {
    // Marks are shares of the bar's scale, so the first sits at about 0.21 and the third at about
    // 0.75.
    EXPECT_FLOAT_EQ(ui->starMarks()[0], 840.f / 4060.f);
    EXPECT_FLOAT_EQ(ui->starMarks()[2], 3060.f / 4060.f);
    EXPECT_EQ(awards->resets, 1);
    EXPECT_EQ(character->played, (std::vector<std::string>{"Start"}));
}

TEST_F(ScoresTest, ChainOfFivePaysOneToFiveThenStartsAgain) {
    int reached = 0;
    scores->OnComboReached.Subscribe([&] { ++reached; });
    // The fifth play completes the chain and the sixth is step one again, which is why the combo
    // below is 1 and not 6. Coins add up to 1 + 2 + 3 + 4 + 5 + 1 = 16, while the score is a flat
    // 100 per play.
    EXPECT_EQ(Plays(6), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(scores->CoinsCollected(), 16);
    EXPECT_EQ(scores->Combo(), 1);
    EXPECT_EQ(scores->Score(), 600);
    EXPECT_EQ(awards->awardsGiven, 1);
    EXPECT_EQ(popup->timesShown(), 1);
    EXPECT_EQ(sounds.Count("type1_5"), 1);
}

TEST_F(ScoresTest, DoubleCoinsDoublesEveryPlay) {
    // Set after the level has started, so the flag has to be read when a play pays.
    UIManager::DoubleCoins = true;
    EXPECT_EQ(Plays(6), (std::vector<std::int32_t>{2, 4, 6, 8, 10, 2}));
    EXPECT_EQ(scores->CoinsCollected(), 32);
}

TEST_F(ScoresTest, ComboBarEmptiesWhenTheAwardHasFlown) {
    Plays(5);
    EXPECT_EQ(bar->ShownArrows(), 5);
    run.Seconds(awards->animationSeconds * 0.5f);
    EXPECT_EQ(bar->ShownArrows(), 5);
    // Counted from halfway through the award, so the bar has the other half plus 0.6 seconds to
    // empty.
    run.Seconds(awards->animationSeconds + 0.6f);
    EXPECT_EQ(bar->ShownArrows(), 0);
}

TEST_F(ScoresTest, DrawBreaksTheComboUnlessTheShieldIsArmed) {
    Plays(3);
    scores->ResetComboMultiplier(true);
    EXPECT_EQ(scores->Combo(), 0);
    EXPECT_EQ(sounds.Count("swapSFX"), 1);
    // Two values work together: this one says the shield is armed, while the flag in UIManager
    // says the booster is on. Without the booster a draw breaks the combo and does not use up the
    // shield.
    EXPECT_TRUE(scores->comboShield);  // untouched without the booster

    UIManager::ComboShield = true;
    Plays(3);  // a play re-arms the shield
    scores->ResetComboMultiplier(true);
    EXPECT_EQ(scores->Combo(), 3);
    EXPECT_FALSE(scores->comboShield);
    EXPECT_TRUE(log.Contains("Combo shield save"));
    EXPECT_EQ(bar->shieldAnimation(), "Action");
    // A saved draw does not play the swap sound, so the count stays where the first draw left it.
    EXPECT_EQ(sounds.Count("swapSFX"), 1);
    scores->ResetComboMultiplier(true);  // a second draw without a play breaks it
    EXPECT_EQ(scores->Combo(), 0);
    EXPECT_EQ(sounds.Count("swapSFX"), 2);
    Plays(1);
    EXPECT_TRUE(scores->comboShield);
}

TEST_F(ScoresTest, TapOutsidePlayingScoresNothing) {
    GameManager::WriteGameStateDirect(GameState::Idle);
    Plays(1);
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(scores->coins, 0);
    EXPECT_EQ(scores->Combo(), 0);
    EXPECT_TRUE(vfx->flights.empty());
}

TEST_F(ScoresTest, PlayCoinsFlyFromTheCardThenTheCounterCounts) {
    scores->SetCoins(100);
    // Lets the counter settle on 100 before the play.
    run.Frames(60);
    scores->CardClickCompleted({2.f, 3.f, 0.f});
    ASSERT_EQ(vfx->flights.size(), 1u);
    EXPECT_EQ(vfx->flights[0].from.x, 2.f);
    // The wallet is paid at once; only the text waits for the coins to land.
    EXPECT_EQ(coinsUI->coinsText(), "100");  // still in flight
    run.Seconds(vfx->flightSeconds + 1.f);
    EXPECT_EQ(coinsUI->coinsText(), "101");
}

TEST_F(ScoresTest, StarsShowLateAndOnlyWhenTheyChange) {
    // Eight plays make 800 points, just short of the 840 for the first star.
    for (int i = 0; i < 8; ++i) {
        scores->CardClickCompleted({});
        // Breaking the combo after every fourth play keeps it from reaching five and setting off
        // the award.
        if (i % 4 == 3) scores->ResetComboMultiplier(true);  // no combo sound in the way
    }
    EXPECT_EQ(scores->GetStars(), 0);
    scores->CardClickCompleted({});  // 900 >= 840
    EXPECT_EQ(scores->GetStars(), 1);
    // The sound comes with the play itself, while the star on the bar follows later.
    EXPECT_EQ(sounds.Count("starsAchieved"), 1);
    EXPECT_EQ(ui->starsShown(), 0);
    run.Seconds(1.5f);
    EXPECT_EQ(ui->starsShown(), 1);
    // The score rises to 1000 but the star count stays at one, so nothing sounds again.
    scores->CardClickCompleted({});
    EXPECT_EQ(sounds.Count("starsAchieved"), 1);
}

// The winning play earns a star that shows late; the win's swap bonus adds more at once. The
// late showing must not take the bar's stars back below the win's count.
TEST_F(ScoresTest, StarEarnedByTheWinningPlayDoesNotHideTheWinsStars) {
    for (int i = 0; i < 9; ++i) {
        scores->CardClickCompleted({});
        if (i % 4 == 3) scores->ResetComboMultiplier(true);
    }
    ASSERT_EQ(scores->GetStars(), 1);
    // Nine plays give 900 and 30 swaps add 3000; 3900 is past the third mark at 3060.
    const LevelResult r = scores->LevelCompleted(30);
    ASSERT_GT(r.starsAmount, 1);
    EXPECT_EQ(ui->starsShown(), r.starsAmount);
    // Long enough for the winning play's own late showing to have run.
    run.Seconds(2.f);
    EXPECT_EQ(ui->starsShown(), r.starsAmount);
}

TEST_F(ScoresTest, WinPaysSwapsAndStars) {
    const struct {
        // The reward is 2 coins for each of the 7 swaps, doubled by the booster. The 30 coins per
        // star are not doubled.
        bool doubleCoins;
        std::int32_t levelReward;
    } cases[] = {{false, 14}, {true, 28}};
    for (const auto& c : cases) {
        UIManager::DoubleCoins = c.doubleCoins;
        scores->StartNewLevel(level);
        scores->SetCoins(0);
        // 26 plays give 2600 and the swaps add 700, so 3300 earns three stars. The win then pays
        // 14 + 90 = 104 coins, or 28 + 90 = 118 with the booster.
        for (int i = 0; i < 26; ++i) {
            scores->CardClickCompleted({});
            if (i % 4 == 3) scores->ResetComboMultiplier(true);
        }
        const std::int32_t coinsBefore = scores->coins;
        const std::int32_t scoreBefore = scores->Score();
        LevelResult seen{};
        auto id = scores->OnScoresCalculated.Subscribe([&](const LevelResult& r) { seen = r; });
        const LevelResult r = scores->LevelCompleted(7);
        // The handler writes to a local of this loop pass, so it must be gone before the pass
        // ends.
        scores->OnScoresCalculated.Unsubscribe(id);
        EXPECT_EQ(scores->Score(), scoreBefore + 700);
        EXPECT_EQ(r.levelReward, c.levelReward);
        EXPECT_EQ(r.starsAmount, scores->StarsOf(static_cast<float>(scoreBefore + 700)));
        // Holds only what the plays paid; the win's rewards are separate parts of the total.
        EXPECT_EQ(r.coinsEarned, scores->CoinsCollected());
        EXPECT_EQ(scores->coins - coinsBefore, c.levelReward + 30 * r.starsAmount);
        EXPECT_EQ(seen, r);
        EXPECT_EQ(r.totalCoins(), r.coinsEarned + r.levelReward + r.starsReward());
    }
}

TEST_F(ScoresTest, BoostersScoreThirtyExceptUndo) {
    struct FakeBoost : IScoredBoost {
        std::function<void(ItemType)> handler;
        void SubscribeBoostUsed(Engine::Lifetime, std::function<void(ItemType)> h) override {
            handler = std::move(h);
        }
    } joker, undo;
    // A second controller is needed because the boosts must be in place before Start, and the
    // fixture's own has already started.
    auto& other = Engine::GameObject::Create("other").AddComponent<ScoresController>();
    other.boosts = {&joker, &undo};
    run.Frame();  // Start subscribes
    // Calling an empty std::function throws, so a missing subscription stops the test here.
    ASSERT_TRUE(joker.handler && undo.handler);
    joker.handler(ItemType::Joker);
    undo.handler(ItemType::Undo);
    joker.handler(ItemType::Bomb);
    EXPECT_EQ(other.Score(), 60);
}

// With x = 1 - first / second argument, the values fit 0.35 * (1 - sqrt(1 - x * x)). Halfway, at x
// = 0.5, that is already down to about 0.047 seconds.
TEST(ScoresTallyTest, WaitsFollowAQuarterCircle) {
    EXPECT_FLOAT_EQ(ScoresController::TallyDelay(4, 4), 0.f);
    EXPECT_FLOAT_EQ(ScoresController::TallyDelay(0, 7), 0.35f);
    EXPECT_NEAR(ScoresController::TallyDelay(2, 4), 0.35f - 0.35f * std::sqrt(0.75f), 1e-6);
}

TEST_F(ScoresTest, RestoreSetsScoreComboAndFlags) {
    // No frame runs before the checks, so the restore itself must bring the score, star, bar and
    // arrows to their values without waiting for an animation. 1200 lies between the marks 840 and
    // 1950, hence one star.
    scores->LoadLevel(level, 3, 1200, true, true);
    EXPECT_EQ(scores->Score(), 1200);
    EXPECT_EQ(scores->Combo(), 3);
    EXPECT_TRUE(UIManager::ComboShield);
    EXPECT_TRUE(UIManager::DoubleCoins);
    EXPECT_EQ(ui->starsShown(), 1);
    EXPECT_FLOAT_EQ(ui->barValue(), 1200.f / 4060.f);
    EXPECT_EQ(bar->ShownArrows(), 3);
    EXPECT_EQ(bar->shieldAnimation(), "IN");
    EXPECT_EQ(Plays(1), (std::vector<std::int32_t>{8}));  // step 4, doubled
}

}  // namespace
