// The level from start to end through the real Game scene with the player record: state changes,
// scoring, the win's rewards, the loss with its continue and replay, and a resumed level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/continue_playing.h"
#include "core/difficulty_controller.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_flow_stand_ins.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "persistence/cloud_upload_stand_in.h"
#include "persistence/player_data_json.h"
#include "persistence/save_controller.h"
#include "platform/services/player_prefs.h"
#include "services/rewarded_ad_stand_in.h"
#include "support/game_harness.h"
#include "support/level_flow_doubles.h"

namespace {

using Harness::CardSpec;
using Harness::LevelSpec;
using Shown = Harness::StandInLevelPopups::Shown;
using AdAnswer = GameServices::RewardedAdStandIn::Answer;

constexpr CardStats SevenOfHearts{Suit::Hearts, 7};

// Two open cards that clear the board in two plays: eight, then nine, on the seven.
LevelDefinition WinLevel() {
    LevelSpec l;
    l.cards = {CardSpec(0).Open().Value(Suit::Clubs, 8), CardSpec(1).Open().Value(Suit::Diamonds, 9)};
    l.swaps = 5;
    l.startSwapCard = SevenOfHearts;
    return l;
}

// After the eight only a padlocked card is left and the stock is empty: lost at the first play,
// and after a continue lost again when the fifth card has been drawn.
LevelDefinition LossLevel() {
    LevelSpec l;
    l.cards = {CardSpec(0).Open().Value(Suit::Clubs, 8),
               CardSpec(1).Open().Value(Suit::Diamonds, 2).Padlock()};
    l.swaps = 1;
    l.startSwapCard = SevenOfHearts;
    return l;
}

// A covered board with a stock: plays and draws go on for a while.
LevelDefinition LongLevel() {
    LevelSpec l;
    l.cards = {CardSpec(0).At(-1, 0), CardSpec(1).At(1, 0), CardSpec(2).At(-1, 1).Open().Covers({0}),
               CardSpec(3).At(1, 1).Open().Covers({1}).Value(Suit::Clubs, 8)};
    l.swaps = 20;
    l.startSwapCard = SevenOfHearts;
    return l;
}

class LevelFlowTest : public ::testing::Test {
protected:
    explicit LevelFlowTest(std::string dataDir = "") : dir(std::move(dataDir)) { Make(dir); }
    void Make(std::string dataDir) {
        game.reset();
        HeadlessGame::Options o;
        o.levels = {WinLevel(), LossLevel(), LongLevel()};
        o.seed = 3;
        o.playerRecord = true;
        o.dataDir = std::move(dataDir);
        dialogs.Install(o);  // the level flow against the recording dialogs
        game = std::make_unique<HeadlessGame>(std::move(o));
    }
    void TearDown() override { game.reset(); }
    const GameSceneObjects& s() { return game->scene(); }
    SaveController& save() { return *game->saveController(); }
    std::int32_t Wallet() { return save().playerData.Coins(); }
    void SetWallet(std::int32_t coins) {
        save().playerData.SetCoins(coins);
        save().Save(false);
    }
    void Tap(std::int32_t id) {
        Card* card = game->BoardCard(id);
        ASSERT_NE(card, nullptr) << "card " << id;
        game->TapCard(*card);
        game->RunUntilSettled();
    }
    void Draw() {
        game->TapStock();
        game->RunUntilSettled();
    }
    // Runs until the lost popup (or another answer) is on screen.
    void UntilShown(Shown shown) {
        game->RunUntil([&] { return dialogs.popups->shown() == shown; }, 10);
        ASSERT_EQ(dialogs.popups->shown(), shown);
    }
    PlayerData Stored() {
        return DeserializePlayerData(Orvane::Services::PlayerPrefs::GetString(SaveController::PlayerDataKey));
    }
    float Difficulty() { return s().gameManager->GetDifficultyController()->Difficulty(); }

    std::string dir;  // the preferences store's folder; empty: in memory
    Harness::RecordingDialogs dialogs;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(LevelFlowTest, StateIsIdleWhileDealingAnimatingWhileADrawFlies) {
    UIManager::LevelToLoad = 0;
    game->world().sceneManager().LoadSceneImmediate(GameSceneName);
    game->Frames(3);
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);  // the deal runs
    game->RunUntil([&] { return GameManager::GameState() == GameState::Playing; }, 5);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_TRUE(save().HasLevelInProgress());

    game->TapStock();
    EXPECT_EQ(GameManager::GameState(), GameState::Animating);  // a drawn card flies
    game->RunUntilSettled();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

TEST_F(LevelFlowTest, WinScoresPaysStarsAndRecordsProgress) {
    game->StartLevel(0);
    const std::int32_t before = Wallet();
    Tap(0);
    EXPECT_EQ(s().scores->Score(), 100);
    EXPECT_EQ(Wallet(), before + 1);
    Tap(1);  // clears the board: the level is won inside this tap, which scores nothing
    EXPECT_EQ(game->result(), "won");
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    // 4 swaps left: 400 points, 8 coins; thresholds 60 / 240 / 420 give 3 stars.
    EXPECT_EQ(s().scores->Score(), 500);
    EXPECT_EQ(s().scores->GetStars(), 3);
    EXPECT_EQ(Wallet(), before + 1 + 8 + 90);
    EXPECT_EQ(save().playerData.progressData.GetStars(0), 3);
    EXPECT_EQ(save().playerData.progressData.unlockedLevel, 1);
    EXPECT_EQ(save().playerData.savedLevel, -1);
    EXPECT_FALSE(save().HasLevelInProgress());
    EXPECT_TRUE(UIManager::WasLevelCompleted);
    EXPECT_EQ(game->leaderboard()->levelsCompleted, 1);
    EXPECT_EQ(game->cloud()->uploads.size(), 1u);
    EXPECT_EQ(s().analytics->calls, (std::vector<std::string>{"LevelUp 0 stars 3"}));
    // The tally runs over the stock's backs, then the complete popup opens.
    EXPECT_EQ(dialogs.popups->shown(), Shown::None);
    UntilShown(Shown::Complete);
    EXPECT_EQ(dialogs.popups->lastResult().levelReward, 8);
    EXPECT_EQ(dialogs.popups->lastResult().starsAmount, 3);
    EXPECT_EQ(s().gameManager->NextLevel(), 1);
    EXPECT_EQ(Stored().progressData.GetStars(0), 3);
}

// The tally lifts m + 1 card backs (m = the stock left, at most 4), each with a splash of m coins,
// then the complete popup opens; an empty stock opens it after the first second.
TEST(LevelTallyTest, OneCardBackPerSwapLeftUpToFive) {
    Harness::RecordingDialogs dialogs;  // the level flow against the recording dialogs
    const struct {
        std::int16_t swaps;  // the level's swaps; the stock at the win is one less
        std::size_t backs;
    } cases[] = {{8, 5}, {5, 5}, {3, 3}, {1, 0}};
    for (const auto& c : cases) {
        HeadlessGame::Options o;
        LevelDefinition level = WinLevel();
        level.swapsRemaining = c.swaps;
        o.levels = {level};
        o.playerRecord = true;
        dialogs.Install(o);
        HeadlessGame game(std::move(o));
        game.StartLevel(0);
        for (int id : {0, 1}) {
            game.TapCard(*game.BoardCard(id));
            game.RunUntilSettled();
        }
        ASSERT_EQ(game.result(), "won");
        const std::size_t playFlights = game.scene().coinsVFX->flights.size();
        game.RunUntil([&] { return dialogs.popups->shown() == Shown::Complete; }, 10);
        EXPECT_EQ(dialogs.popups->shown(), Shown::Complete) << c.swaps;
        const auto& flights = game.scene().coinsVFX->flights;
        EXPECT_EQ(flights.size() - playFlights, c.backs) << c.swaps;
        for (std::size_t i = playFlights; i < flights.size(); ++i)
            EXPECT_EQ(flights[i].count, std::min(c.swaps - 1, 4)) << c.swaps;
    }
}

TEST_F(LevelFlowTest, LastLevelsNextLevelIsTheFirst) {
    HeadlessGame::Options o;
    o.levels = {WinLevel()};
    o.playerRecord = true;
    dialogs.Install(o);
    game.reset();
    game = std::make_unique<HeadlessGame>(std::move(o));
    game->StartLevel(0);
    Tap(0);
    Tap(1);
    EXPECT_EQ(s().gameManager->NextLevel(), 0);
}

TEST_F(LevelFlowTest, LossKeepsTheCoinsAndOffersTheContinueOnce) {
    game->StartLevel(1);
    Tap(0);  // the eight fits, then nothing does: lost, and the tap scores nothing
    EXPECT_EQ(game->result(), "lost:Card");
    EXPECT_EQ(s().scores->Score(), 0);
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    EXPECT_FALSE(save().playerData.saveData.SaveAvailable());
    EXPECT_EQ(dialogs.popups->shown(), Shown::None);  // the popup comes 1.5 s later
    UntilShown(Shown::Lost);
    EXPECT_TRUE(dialogs.popups->continueOffered());

    s().boost.adStandIn->answer = AdAnswer::Complete;
    ASSERT_TRUE(dialogs.popups->PressContinue());
    game->Frames(2);
    game->RunUntilSettled();
    EXPECT_EQ(s().deck->swapsRemaining, ContinuePlaying::SwapsAdded);
    EXPECT_FLOAT_EQ(Difficulty(), 0.55f);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(s().gameManager->GetContinuePlaying().IsAvalable);
    game->RunUntil([&] { return dialogs.popups->shown() == Shown::None; }, 2);
    EXPECT_EQ(dialogs.popups->shown(), Shown::None);
    // Played on: the level is captured again.
    EXPECT_TRUE(Stored().saveData.SaveAvailable());
    EXPECT_EQ(Stored().saveData.swapsRemaining, 5);

    // Spend the stock; the second loss offers no continue.
    for (int i = 0; i < ContinuePlaying::SwapsAdded; ++i) Draw();
    EXPECT_EQ(game->result(), "lost:LastSwap");
    UntilShown(Shown::Lost);
    EXPECT_FALSE(dialogs.popups->continueOffered());
    EXPECT_FALSE(dialogs.popups->PressContinue());
}

TEST_F(LevelFlowTest, ContinueAdThatIsCancelledOrFailsKeepsThePopup) {
    const struct {
        AdAnswer outcome;
        const char* log;
        const char* alert;
    } cases[] = {{AdAnswer::Cancel, "ad not completed", "Alert/AdCancel"},
                 {AdAnswer::Fail, "Failed NoAds", "Alert/AdFail"}};
    for (const auto& c : cases) {
        game->StartLevel(1);
        Tap(0);
        UntilShown(Shown::Lost);
        game->TakeLog();
        s().boost.adStandIn->answer = c.outcome;
        ASSERT_TRUE(dialogs.popups->PressContinue());
        game->Frames(2);
        const auto log = game->TakeLog();
        EXPECT_NE(std::find(log.begin(), log.end(), c.log), log.end()) << c.log;
        EXPECT_EQ(dialogs.alert->shown, (std::vector<std::string>{c.alert}));
        EXPECT_EQ(dialogs.popups->shown(), Shown::Lost);
        EXPECT_TRUE(s().gameManager->GetContinuePlaying().IsAvalable);
        EXPECT_EQ(GameManager::GameState(), GameState::Idle);
        EXPECT_EQ(s().deck->swapsRemaining, 0);
    }
}

TEST_F(LevelFlowTest, ReplayPaidStartsAgainAndReopensTheContinue) {
    game->StartLevel(1);
    Tap(0);
    UntilShown(Shown::Lost);
    s().gameManager->GetContinuePlaying().IsAvalable = false;  // as after a continue used up

    SetWallet(100);
    ASSERT_TRUE(dialogs.popups->PressReplay());
    EXPECT_EQ(Wallet(), 25);  // the level's price, 75
    EXPECT_TRUE(s().gameManager->GetContinuePlaying().IsAvalable);
    game->RunUntilSettled();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(s().scores->Score(), 0);
    EXPECT_EQ(s().analytics->calls.back(), "Replay 1");
}

TEST_F(LevelFlowTest, ReplayUnpaidOffersCoinsThenPaysOrShowsTheLostPopupAgain) {
    game->StartLevel(1);
    Tap(0);
    UntilShown(Shown::Lost);

    SetWallet(10);
    s().boost.adStandIn->answer = AdAnswer::Fail;
    ASSERT_TRUE(dialogs.popups->PressReplay());
    EXPECT_EQ(Wallet(), 10);
    game->Advance(1);  // the popup slides out, the offer's ad fails
    EXPECT_EQ(dialogs.shop->calls.back(), "ShowMoreCoins");
    EXPECT_EQ(dialogs.popups->shown(), Shown::Lost);
    EXPECT_EQ(game->result(), "lost:Card");

    s().boost.adStandIn->answer = AdAnswer::Complete;
    ASSERT_TRUE(dialogs.popups->PressReplay());
    game->Advance(1);  // 10 + 75 coins from the offer, then the replay takes 75
    EXPECT_EQ(Wallet(), 10);
    game->RunUntilSettled();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(game->result().has_value());
}

TEST_F(LevelFlowTest, DrawAfterACombo) {
    game->StartLevel(2);
    Tap(3);  // the eight on the seven: combo 1
    EXPECT_EQ(s().scores->Combo(), 1);
    Draw();
    EXPECT_EQ(s().scores->Combo(), 0);
    EXPECT_TRUE(std::find(game->sounds().begin(), game->sounds().end(), "comboBreak") !=
                game->sounds().end());
}

class ResumeTest : public LevelFlowTest {
protected:
    static std::string TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "peaks-resume-XXXXXX").string();
        return mkdtemp(pattern.data());
    }
    ResumeTest() : LevelFlowTest(TempDir()) {}
    ~ResumeTest() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
};

struct Seen {
    std::vector<std::string> board;
    CardStats swap;
    int stock, score, combo, coins;
    bool operator==(const Seen&) const = default;
};

Seen Look(HeadlessGame& g) {
    Seen seen{};
    const GameSceneObjects& s = g.scene();
    for (const Card* c : s.cardPool->ActiveCards) {
        if (c == s.deck->swapCard) continue;
        const CardData& d = c->GetCardData();
        seen.board.push_back(std::to_string(d.cardID) + (d.isCardOpen ? " open " : " closed ") +
                             (d.isCardActive ? std::to_string(d.CardNumber()) + "/" +
                                                   std::to_string(static_cast<int>(d.Suit()))
                                             : "blank"));
    }
    seen.swap = s.deck->swapCard->GetCardData().cardStats;
    seen.stock = s.deck->swapsRemaining;
    seen.score = s.scores->Score();
    seen.combo = s.scores->Combo();
    seen.coins = g.saveController()->playerData.Coins();
    return seen;
}

TEST_F(ResumeTest, NewRunResumesTheSameBoardStockSwapScoreAndCoins) {
    UIManager::ExtraLuck = true;  // a pre-level booster survives the resume
    game->StartLevel(2);
    Tap(3);
    Draw();
    Tap(2);
    const Seen before = Look(*game);
    ASSERT_EQ(before.score, 200);
    game.reset();  // the process ends

    Make(dir);
    ASSERT_TRUE(game->ResumeLevel());
    game->RunUntilSettled();
    EXPECT_EQ(Look(*game), before);
    EXPECT_EQ(GameManager::LevelID, 2);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(game->levelEvents(), (std::vector<std::string>{"OnLevelLoaded", "OnSaveLoaded"}));
    EXPECT_TRUE(UIManager::ExtraLuck);
    EXPECT_FLOAT_EQ(Difficulty(), 0.4f);
    EXPECT_TRUE(Stored().saveData.extraLuck);
    UIManager::ResetLevelBoosters();
}

TEST_F(ResumeTest, StoredCardComesBackInTheSlot) {
    game->UnlockStorage();
    game->StartLevel(2);
    Tap(3);
    game->TapStorage();
    game->RunUntilSettled();
    ASSERT_TRUE(s().storage->IsCardStored());
    const CardStats stored = s().storage->storageCard->GetCardData().cardStats;
    const Seen before = Look(*game);
    game.reset();

    Make(dir);
    ASSERT_TRUE(game->ResumeLevel());
    game->RunUntilSettled();
    ASSERT_TRUE(s().storage->IsCardStored());
    EXPECT_EQ(s().storage->storageCard->GetCardData().cardStats, stored);
    EXPECT_EQ(Look(*game), before);
    // and it can be taken back as the swap card
    game->TapStorage();
    game->RunUntilSettled();
    EXPECT_EQ(s().deck->swapCard->GetCardData().cardStats, stored);
}

}  // namespace
