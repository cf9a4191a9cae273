// The whole game from its first scene: the splash's guest path, the curtain between scenes, the
// quest map's pins, the level popup and its price, the saved level's free resume and the walk
// after a first win, all through the real scenes on the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/ui_manager.h"
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/tween.h"
#include "progression/level_pin.h"
#include "progression/level_popup.h"
#include "progression/lost_popup.h"
#include "progression/quest_map.h"
#include "progression/quest_map_ui_controller.h"
#include "scenes/headless_game.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "support/game_harness.h"

namespace {

using Harness::CardSpec;

// Two open cards: the eight plays onto the seven and the two is left, so the level goes on.
LevelDefinition Level(std::int32_t price) {
    Harness::LevelSpec l;
    l.cards = {CardSpec(0).Open().Value(Suit::Hearts, 8), CardSpec(1).Open().Value(Suit::Diamonds, 2)};
    l.swaps = 5;
    l.startSwapCard = {Suit::Clubs, 7};
    // The cards and the stock come over when the spec converts to a definition; the price is set
    // afterwards on the converted result.
    LevelDefinition d = l;
    d.price = price;
    return d;
}

std::vector<LevelDefinition> Levels(int count) {
    std::vector<LevelDefinition> levels;
    // Prices rise by ten from 50, so level 0 costs 50, level 1 costs 60 and level 2 costs 70. The
    // purchase tests below rely on these sums.
    for (int i = 0; i < count; ++i) levels.push_back(Level(50 + 10 * i));
    return levels;
}

// A player with a record: `unlocked` levels won with two stars each, and `coins`.
class StartFlow : public ::testing::Test {
protected:
    // Builds a fresh game and writes the player's record straight into the save controller, with
    // no level played. A test may call it repeatedly: each call drops the earlier game and its
    // list of scene changes.
    void Make(int levelCount, int unlocked, std::int32_t coins) {
        HeadlessGame::Options o;
        o.levels = Levels(levelCount);
        o.playerRecord = true;
        o.scenes = true;
        changes.clear();
        // The right side of the assignment below runs before the old game is freed, so without
        // this reset both would exist for a moment.
        game.reset();  // one world at a time
        game = std::make_unique<HeadlessGame>(std::move(o));
        SaveController& s = save();
        // The star list is cut to the number of levels, while `unlocked` goes on uncut: 5 levels
        // with 50 unlocked give five entries of 2 and a record of 50.
        std::vector<std::int32_t> stars(static_cast<std::size_t>(std::min(unlocked, levelCount)), 2);
        s.playerData.progressData.LoadData(stars, unlocked);
        s.playerData.SetCoins(coins);
        game->loadingScreen()->OnSceneChanged.Subscribe(
            [this](GameScene scene) { changes.push_back(scene); });
    }
    SaveController& save() const { return *game->saveController(); }
    // Taps through the input system instead of calling the button, so something lying over it is
    // noticed: the test fails and names the object that took the tap. A null button gives false
    // without a tap.
    bool Press(Engine::Button* button) {
        if (!button) return false;
        Engine::TapHit hit = Engine::InputSystem::Get().TapObject(button->gameObject());
        if (hit.target != button)
            ADD_FAILURE() << "the tap reached " << (hit.object ? hit.object->name() : "nothing");
        return hit.target == button;
    }
    // Launches, takes the guest path and runs until `scene` shows with the curtain open.
    void LaunchAsGuest(const char* scene) {
        // The assertions in this helper return only from the helper itself. After a failure here
        // the test body still goes on, so tests check the scene again where it matters.
        game->Launch();
        ASSERT_EQ(game->SceneName(), "Splash");
        Engine::GameObject* guest = Engine::World::Current().sceneManager().activeScene().Find("GuestButton");
        ASSERT_TRUE(guest);
        Engine::GameObject* buttons = Engine::World::Current().sceneManager().activeScene().Find("Buttons");
        ASSERT_TRUE(buttons);
        // The buttons exist from the start but are scaled to almost nothing, so finding them does
        // not mean they are offered. The scale is checked first near 0 and then near 1.
        EXPECT_LT(buttons->transform().localScale.x, 0.01f) << "the buttons showed before the wait";
        ASSERT_TRUE(game->RunUntil([&] { return buttons->transform().localScale.x > 0.99f; }, 3))
            << "the guest path was not offered";
        Engine::InputSystem::Get().TapObject(*guest);
        // The scene's name alone is not enough, because the load may still be running when it
        // changes; later taps need the curtain out of the way.
        ASSERT_TRUE(game->RunUntil(
            [&] { return game->SceneName() == scene && !game->loadingScreen()->Loading(); }, 15))
            << "never reached " << scene << ", at " << game->SceneName();
    }
    const QuestMapObjects& map() const { return game->questMap(); }
    // The index is not checked, and the map must have been built: call it only on the quest map
    // and with a level below the number of pins.
    LevelPin& Pin(int level) const { return *map().map->Pins()[static_cast<std::size_t>(level)]; }
    // A popup that is shown may still be sliding, so both are asked before a test presses its
    // buttons.
    bool PopupOpen() const { return map().levelPopup->Shown() && !map().levelPopup->Sliding(); }
    bool RunUntilPopup() {
        return game->RunUntil([&] { return PopupOpen(); }, 5);
    }
    // The level's id is compared as well as the scene's name, since "Game" is the scene of every
    // level and would also match a wrong one.
    bool RunUntilLevel(int level) {
        return game->RunUntil(
            [&] {
                return game->SceneName() == "Game" && game->HasScene() && GameManager::LevelID == level &&
                       !game->loadingScreen()->Loading();
            },
            15);
    }

    // Null until a test builds it; save() and map() go through it unchecked.
    std::unique_ptr<HeadlessGame> game;
    // Scenes in the order the loading screen announced them. Tests compare the whole list, so an
    // extra or a repeated load fails them too.
    std::vector<GameScene> changes;
};

TEST_F(StartFlow, ANewPlayerGoesStraightIntoLevelZero) {
    Make(5, 0, 100);
    LaunchAsGuest("Game");
    EXPECT_TRUE(RunUntilLevel(0));
    // The final scene would look the same if the map had flashed by on the way, so both the map's
    // pointer and the list of changes are checked.
    EXPECT_EQ(map().map, nullptr) << "a new player saw the map";
    EXPECT_EQ(changes, std::vector<GameScene>{GameScene::Game});
}

TEST_F(StartFlow, ANewPlayerWithLevelZeroInProgressResumesIt) {
    Make(5, 0, 100);
    // The level is played before the launch, in the same game object, so the splash then meets a
    // record with nothing won but a level in progress.
    game->StartLevel(0);
    game->RunUntilSettled();
    game->TapCard(*game->BoardCard(0));
    game->RunUntilSettled();
    // Makes sure the move really left a save; without one, the launch below would start level 0
    // anyway and say nothing about resuming.
    ASSERT_TRUE(save().SaveData().SaveAvailable());
    LaunchAsGuest("Game");
    ASSERT_TRUE(RunUntilLevel(0));
    game->RunUntilSettled();
    EXPECT_TRUE(UIManager::LoadFromSave);
    // Card 0 is the eight played before the launch. Null means that it is still off the board.
    EXPECT_EQ(game->BoardCard(0), nullptr) << "the level was dealt afresh: the played eight is back";
}

TEST_F(StartFlow, AReturningPlayerStartsOnTheMapAtTheCurrentPin) {
    // With 25 levels won, pins 0 to 24 carry two stars, pin 25 is open without stars and pins 26
    // to 39 are locked. The loop below checks each of them.
    Make(40, 25, 100);
    LaunchAsGuest("QuestMap");
    EXPECT_EQ(changes, std::vector<GameScene>{GameScene::QuestMap});
    ASSERT_EQ(map().map->Pins().size(), 40u);
    EXPECT_EQ(map().map->CurrentLevel(), 25);
    EXPECT_EQ(map().ui->ActiveLevel(), &Pin(25));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Pin(i).Unlocked(), i <= 25) << "pin " << i;
        EXPECT_EQ(Pin(i).StarsAmount(), i < 25 ? 2 : 0) << "pin " << i;
    }
    // The current pin shows inside the window.
    auto* viewport = Engine::World::Current().sceneManager().activeScene().Find("Viewport");
    const Engine::Rect window = viewport->GetComponent<Engine::RectTransform>()->GetWorldRect();
    const Engine::Rect pin = Pin(25).gameObject().GetComponent<Engine::RectTransform>()->GetWorldRect();
    // Both the near and the far vertical edge are compared, so a pin partly cut off by the window
    // fails.
    EXPECT_GT(pin.y, window.y);
    EXPECT_LT(pin.yMax(), window.yMax());
    // A locked pin opens nothing.
    Press(Pin(26).button);
    // Gives a popup time to appear; checked right after the tap, a late one would be missed.
    game->Advance(1);
    EXPECT_FALSE(map().levelPopup->Shown());
}

// Level 2 costs 50 + 2 * 10 = 70, which leaves 130 of the 200 coins. Three levels are won, so
// level 2 is a replay.
TEST_F(StartFlow, APinsPopupPaysTheLevelsPriceInOnePurchase) {
    Make(5, 3, 200);
    LaunchAsGuest("QuestMap");
    std::vector<std::string> purchases;
    // Each purchase is kept as item and price in one string, so a double charge shows as a second
    // entry and not just as a wrong balance.
    map().shop->OnPurchaseMade.Subscribe([&](std::int32_t price, const std::string& item) {
        purchases.push_back(item + " " + std::to_string(price));
    });
    ASSERT_TRUE(Press(Pin(2).button));
    ASSERT_TRUE(RunUntilPopup());
    EXPECT_EQ(map().levelPopup->LevelShown(), 2);
    EXPECT_EQ(map().levelPopup->Price(), 70);
    ASSERT_NE(map().levelPopup->underlay, nullptr);
    EXPECT_TRUE(map().levelPopup->underlay->Showing()) << "the map is not dimmed behind the popup";
    ASSERT_TRUE(Press(map().levelPopup->playButton));
    // A second press reaches only the closing curtain.
    Engine::InputSystem::Get().TapObject(map().levelPopup->playButton->gameObject());
    // The second tap skips Press, which would fail the test for a tap that lands elsewhere. One
    // entry here shows that it bought nothing.
    EXPECT_EQ(purchases, std::vector<std::string>{"levels 70"});
    EXPECT_EQ(save().playerData.Coins(), 130);
    ASSERT_TRUE(RunUntilLevel(2));
    EXPECT_TRUE(UIManager::Replay);
    EXPECT_EQ(changes, (std::vector<GameScene>{GameScene::QuestMap, GameScene::Game}));
}

TEST_F(StartFlow, ShortOfCoinsTheOfferOpensAndThenTheChosenPinAgain) {
    // Level 1 costs 60 and the player has 10, so pressing play has to lead to the offer instead of
    // the level.
    Make(5, 3, 10);
    LaunchAsGuest("QuestMap");
    ASSERT_TRUE(Press(Pin(1).button));
    ASSERT_TRUE(RunUntilPopup());
    ASSERT_TRUE(Press(map().levelPopup->playButton));
    EXPECT_EQ(save().playerData.Coins(), 10) << "coins were taken for a level not started";
    MoreCoinsPopup* offer = map().shop->moreCoinsPopup;
    ASSERT_TRUE(offer);
    ASSERT_TRUE(game->RunUntil([&] { return offer->Shown() && !offer->Sliding(); }, 5));
    ASSERT_TRUE(Press(offer->viewAdButton));
    ASSERT_TRUE(game->RunUntil([&] { return PopupOpen(); }, 10))
        << "the chosen pin's popup did not come back";
    // The popup must return for level 1, the pin chosen before the offer, and not for the current
    // level 3. The reward is added but the price is not taken: the player still has to press play.
    EXPECT_EQ(map().levelPopup->LevelShown(), 1);
    EXPECT_EQ(save().playerData.Coins(), 10 + InGameShop::RewardedCoins);
    EXPECT_EQ(game->SceneName(), "QuestMap");
}

// Level 2 is both the saved level and the current one, so its pin and the map's play button must
// lead to the same resume. Each pass builds its own game and save.
TEST_F(StartFlow, TheSavedLevelResumesFreeFromItsPinAndFromThePlayButton) {
    for (bool fromPlayButton : {false, true}) {
        SCOPED_TRACE(fromPlayButton ? "the map's play button" : "its pin");
        Make(5, 2, 200);
        game->StartLevel(2);
        game->RunUntilSettled();
        game->TapCard(*game->BoardCard(0));
        game->RunUntilSettled();
        ASSERT_TRUE(save().SaveData().SaveAvailable());
        // Read after the first play instead of assumed to be 200, so that the comparison at the
        // end measures the resume alone.
        const std::int32_t coins = save().playerData.Coins();
        game->loadingScreen()->LoadScene(GameScene::QuestMap);
        ASSERT_TRUE(game->RunUntil(
            [&] { return game->SceneName() == "QuestMap" && !game->loadingScreen()->Loading(); }, 10));
        ASSERT_TRUE(Press(fromPlayButton ? map().ui->playButton : Pin(2).button));
        EXPECT_FALSE(map().levelPopup->isVisible) << "the saved level opened a popup";
        ASSERT_TRUE(RunUntilLevel(2));
        game->RunUntilSettled();
        EXPECT_TRUE(UIManager::LoadFromSave);
        EXPECT_EQ(save().playerData.Coins(), coins) << "the resume was charged";
        EXPECT_EQ(game->BoardCard(0), nullptr) << "dealt afresh instead of resumed";
    }
}

TEST_F(StartFlow, AFirstWinWalksToTheNextPinAndOpensItsPopupAReplayWinDoesNot) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "first win");
        Make(5, 2, 200);
        // These flags are static and stand in for a win just played. They are set after the game
        // is built and before the launch, as the map reads them when it opens.
        UIManager::WasLevelCompleted = true;
        UIManager::Replay = replay;
        LaunchAsGuest("QuestMap");
        EXPECT_EQ(map().ui->Animating(), !replay);
        if (!replay) Press(Pin(0).button);  // ignored during the walk
        // For a replay the wait is expected to run out: the popup must stay away for the whole
        // limit, not merely be absent at the start.
        EXPECT_EQ(game->RunUntil([&] { return PopupOpen(); }, 5), !replay);
        if (!replay) {
            // Two levels are won, 0 and 1, so the walk ends on pin 2.
            EXPECT_EQ(map().levelPopup->LevelShown(), 2);
        }
        // Cleared in both passes; left set, it would make the next visit to the map look like
        // another fresh win.
        EXPECT_FALSE(UIManager::WasLevelCompleted);
    }
}

TEST_F(StartFlow, ARecordPastTheEndOfAShorterListHasEveryLevelCompleted) {
    // The record says 50 but the list ends at index 4, so the current level must be held at 4 to
    // keep the pin lookup inside the list.
    Make(5, 50, 200);
    LaunchAsGuest("QuestMap");
    EXPECT_EQ(map().map->CurrentLevel(), 4);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Pin(i).Unlocked());
    EXPECT_EQ(map().ui->ActiveLevel(), &Pin(4));
}

TEST_F(StartFlow, TheCurtainStopsOnlyTheOldScenesTweens) {
    Make(5, 2, 200);
    LaunchAsGuest("QuestMap");
    Engine::GameObject& kept = Engine::GameObject::Create("Kept");
    Engine::GameObject::DontDestroyOnLoad(kept);
    // Both tweens last 30, twice the limit of 15 for reaching the level below. One that is
    // inactive by then was stopped and did not simply finish.
    Engine::Tween keptTween = Engine::Tween::Scale(kept.transform(), 2.f, 30);
    Engine::GameObject* mapObj = Engine::World::Current().sceneManager().activeScene().Find("PlayButton");
    Engine::Tween mapTween = Engine::Tween::Scale(mapObj->transform(), 2.f, 30);
    game->loadingScreen()->LoadScene(GameScene::Game);
    game->loadingScreen()->LoadScene(GameScene::QuestMap);  // ignored: a load runs
    EXPECT_TRUE(game->loadingScreen()->Loading());
    ASSERT_TRUE(RunUntilLevel(0));
    EXPECT_TRUE(keptTween.IsActive()) << "a tween of the kept managers was stopped";
    EXPECT_FALSE(mapTween.IsActive());
    // The list ends with Game, so the second request was dropped and not queued behind the first.
    EXPECT_EQ(changes, (std::vector<GameScene>{GameScene::QuestMap, GameScene::Game}));
}

TEST_F(StartFlow, TheLostPopupsHomeButtonGoesToTheMap) {
    // Built by hand because Make deals only levels that go on after the eight. Nothing is
    // subscribed here, so `changes` stays empty in this test.
    HeadlessGame::Options o;
    Harness::LevelSpec lost;  // after the eight only a padlocked card is left and the stock is empty
    lost.cards = {CardSpec(0).Open().Value(Suit::Clubs, 8),
                  CardSpec(1).Open().Value(Suit::Diamonds, 2).Padlock()};
    lost.swaps = 1;
    lost.startSwapCard = {Suit::Hearts, 7};
    o.levels = {lost, lost};
    o.playerRecord = true;
    o.scenes = true;
    o.look = true;
    game = std::make_unique<HeadlessGame>(std::move(o));
    // Level 0 is won with two stars and level 1 is the current one, the one about to be lost.
    save().playerData.progressData.LoadData({2}, 1);
    game->StartLevel(1);
    game->RunUntilSettled();
    game->TapCard(*game->BoardCard(0));
    ASSERT_EQ(game->result(), "lost:Card");
    LostPopup* popup = game->scene().boost.lost;
    ASSERT_TRUE(game->RunUntil([&] { return popup->Shown() && !popup->Sliding(); }, 10));
    ASSERT_TRUE(Press(popup->homeButton));
    ASSERT_TRUE(game->RunUntil(
        [&] { return game->SceneName() == "QuestMap" && !game->loadingScreen()->Loading(); }, 10));
    EXPECT_FALSE(game->HasScene());
    // The loss must not move the record: level 1 is still current and the map does not walk.
    EXPECT_EQ(map().map->CurrentLevel(), 1);
    EXPECT_FALSE(map().ui->Animating()) << "a lost level walked on";
}

TEST_F(StartFlow, TheMapsInterstitialNeverOnTheFirstMapNorTwiceInARowNorEarlyOn) {
    for (int unlocked : {10, 20}) {
        SCOPED_TRACE("unlocked level " + std::to_string(unlocked));
        Make(30, unlocked, 100);
        std::vector<int> shownOn;
        for (int visit = 0; visit < 16; ++visit) {
            // The counter is static and keeps its value from one game to the next, so only its
            // growth during a visit counts.
            const int before = QuestMap::interstitialRequests;
            game->loadingScreen()->LoadScene(GameScene::QuestMap);
            ASSERT_TRUE(game->RunUntil(
                [&] { return game->SceneName() == "QuestMap" && !game->loadingScreen()->Loading(); }, 10));
            if (QuestMap::interstitialRequests > before) shownOn.push_back(visit);
            // Leaves the map so that the next load is a new visit.
            game->StartLevel(0);
        }
        if (unlocked <= QuestMap::AdFreeLevels) {
            EXPECT_TRUE(shownOn.empty());
            continue;
        }
        ASSERT_FALSE(shownOn.empty()) << "an eligible player never saw one";
        EXPECT_NE(shownOn.front(), 0) << "on the first map of the run";
        // Visits 3 and 5 pass, since 5 > 3 + 1; visits 3 and 4 fail, since 4 is not greater than
        // 4.
        for (std::size_t i = 1; i < shownOn.size(); ++i)
            EXPECT_GT(shownOn[i], shownOn[i - 1] + 1) << "two in a row";
    }
}

TEST_F(StartFlow, TheMapScrollsByWheelDragAndFlingAndStaysInsideItsEnds) {
    Make(40, 0, 100);
    game->loadingScreen()->LoadScene(GameScene::QuestMap);
    ASSERT_TRUE(game->RunUntil(
        [&] { return game->SceneName() == "QuestMap" && !game->loadingScreen()->Loading(); }, 10));
    Engine::ScrollView& scroll = *Engine::World::Current()
                                      .sceneManager()
                                      .activeScene()
                                      .Find("Viewport")
                                      ->GetComponent<Engine::ScrollView>();
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0) << "the first pin sits at the bottom";
    // This goes through the input queue and takes effect only when a frame runs, unlike the direct
    // Wheel calls below, which are read back at once.
    Engine::InputSystem::Get().PushWheel(3);  // as the backend hands it over
    game->Frames(1);
    const float afterWheel = scroll.NormalizedPosition();
    EXPECT_GT(afterWheel, 0);
    // A thousand steps go far past either end, so the results show that the position is held to
    // exactly 0 and 1.
    scroll.Wheel(-1000);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);
    scroll.Wheel(1000);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1);
    // Starting from the middle leaves room for the drag and the fling; at an end the position
    // could not move on.
    scroll.SetNormalizedPosition(0.5f);
    // A drag downwards shows more of the top; releasing while moving flings on.
    auto& input = Engine::InputSystem::Get();
    Engine::Vector2 at{540, 900};
    input.PushPointerDown(at);
    game->Frames(1);
    // Five steps of 40 take the pointer from y 900 to 700. The frame after each step spreads the
    // movement over time, which gives the release a speed.
    for (int i = 0; i < 5; ++i) {
        at.y -= 40;
        input.PushPointerMove(at);
        game->Frames(1);
    }
    const float released = scroll.NormalizedPosition();
    EXPECT_GT(released, 0.5f);
    input.PushPointerUp(at);
    game->Frames(10);
    EXPECT_GT(scroll.NormalizedPosition(), released) << "no fling after the release";
    // The fling has to die down by itself, not only start.
    game->Advance(3);
    EXPECT_FALSE(scroll.Moving());
}

}  // namespace
