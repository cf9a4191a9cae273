/*
 * Runs the game scene from event wiring to the end of a level. Awake subscribes to the popup,
 * board and deck events, Start prepares the card pool, and a coroutine one frame later restores
 * the saved level or deals a new one. Both routes register the save capture before they save,
 * after which taps run through CardClicked and the board's events lead to LevelCompleted or
 * LevelLost. The static game state and LevelID are shared with other components, and _dealWrite
 * holds a record action open from the decision to deal until OnLevelLoaded ends it.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/continue_playing.h"
#include "core/deck_visual.h"
#include "core/difficulty_controller.h"
#include "core/game_board.h"
#include "core/hint_manager.h"
#include "core/level_definition.h"
#include "core/level_flow_ports.h"
#include "core/level_order.h"
#include "core/level_saver.h"
#include "core/move_history.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/services/log.h"
#include "shell/viewport_handler.h"

using Orvane::Services::Log;

namespace {
constexpr float ExtraLuckDifficulty = 0.4f;

float LevelDifficulty(const LevelDefinition& level, bool extraLuck) {
    return extraLuck ? std::max(level.difficulty, ExtraLuckDifficulty) : level.difficulty;
}
}  // namespace

// The continue offer exists from the driver's creation on: the slot subscribes to it when it starts.
GameManager::GameManager() : _continuePlaying(std::make_unique<::ContinuePlaying>(*this)) {}
GameManager::~GameManager() = default;

void GameManager::SetGameState(::GameState state) {
    _currentGameState = state;
    // Stamped even when the state does not change, so a player who gets input back through here
    // has the whole hint delay ahead before the next hint.
    HintManager::LastHintTime = Engine::Time::time();
}

void GameManager::Awake() {
    // Needs both the pool and the deck. Without them the controller stays null, the spawning calls
    // at the end of the file do nothing and GetBestSwapCard returns null.
    if (cardPool && gameBoard && gameBoard->deck)
        _difficultyController = std::make_unique<DifficultyController>(*cardPool, *gameBoard->deck);
    // Subscriptions are made here rather than in Start, so they stand before a level load can
    // raise an event. Each is tied to this component's lifetime, because the handlers capture
    // this.
    if (gamePopup) {
        gamePopup->OnReplayPressed.Subscribe(GetLifetime(), [this] { ReplayLevel(); });
        gamePopup->OnContinuePressed.Subscribe(GetLifetime(), [this] { ContinuePlaying(); });
        gamePopup->OnNextPressed.Subscribe(GetLifetime(), [this] { NextPressed(); });
    }
    if (!gameBoard) return;
    gameBoard->OnLevelCompleted.Subscribe(GetLifetime(), [this] { LevelCompleted(); });
    gameBoard->OnLevelLost.Subscribe(GetLifetime(), [this](GameOverType type) { LevelLost(type); });
    gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { OnLevelLoaded(); });
    if (gameBoard->deck)
        gameBoard->deck->OnCardSwapComplete.Subscribe(GetLifetime(), [this] { CardSwapped(); });
}

void GameManager::Start() {
    // May be null, and the methods that use it test for that. LoadLevelFromSave is the exception:
    // it relies on its caller having found the door and a saved level first.
    _saveController = BoardPorts::record;
    if (scoresController) scoresController->saveController = _saveController;
    // Done ahead of the coroutine, so the pool is set up before a load or a restore needs cards.
    if (cardPool && gameBoard) cardPool->CardPoolSetup(gameBoard->transform(), *this);
    StartCoroutine(StartWhenSceneStarted());
}

// The level starts once every component of the scene has started, so that all of them see the
// level load, also a restore that completes at once.
Engine::Routine GameManager::StartWhenSceneStarted() {
    co_await Engine::NextFrame{};
    StartChosenLevel();
}

void GameManager::StartChosenLevel() {
    if (_saveController && _saveController->SavedLevel().SaveAvailable() && UIManager::LoadFromSave) {
        LoadLevelFromSave();
        return;
    }
    // The saved level is given up for the new deal: one write, once the deal has landed.
    _dealWrite = BoardPorts::Action();
    // Must come after the action is opened: the emptied record then waits for the new deal and is
    // written together with it when OnLevelLoaded ends the action.
    if (_saveController) _saveController->ClearSaveData();
    LoadLevel(UIManager::LevelToLoad);
}

// Stores the id unchecked; the overload without a parameter brings it into range before using it
// as an index.
void GameManager::LoadLevel(std::int32_t levelID) {
    LevelID = levelID;
    LoadLevel();
}

// Deals the level in LevelID, which is why a replay can call it without an argument. It only
// begins the level: input, the save capture and the end of the pending write follow in
// OnLevelLoaded, once the board reports the deal.
void GameManager::LoadLevel() {
    const auto& levels = LevelOrder::LevelsArray();
    UIManager::WasLevelCompleted = false;
    BoardPorts::PlaySFX("levelStart");
    // An id outside the list falls back to the first level: with 10 levels, both -1 and 10 become
    // 0.
    if (LevelID < 0 || LevelID >= static_cast<std::int32_t>(levels.size())) LevelID = 0;
    if (levels.empty()) {
        // With no level to deal, OnLevelLoaded will not come to end the action, so it is ended
        // here.
        _dealWrite.End();
        return;
    }
    // The new deal is captured from the moment it has landed; nothing of an earlier attempt
    // may be taken back into it.
    if (_saveController) _saveController->ClearLevelInProgress();
    if (undoController) undoController->ClearMoves();
    const LevelDefinition& level = levels[LevelID];
    // Set before the board deals, so the deal starts with this level's difficulty and not the
    // previous one's.
    SetDifficulty(LevelDifficulty(level, UIManager::ExtraLuck));
    // Holds input back until OnLevelLoaded switches to Playing, and restarts the hint clock for
    // the new level.
    SetGameState(::GameState::Idle);
    if (gameBoard) gameBoard->LoadNewLevel(level);
    if (scoresController) {
        // The coin count belongs to the record, so the score display takes it from there instead
        // of carrying over its own.
        if (_saveController) scoresController->SetCoins(_saveController->Coins());
        scoresController->StartNewLevel(level);
    }
    if (gamePopup) gamePopup->RefreshCanvases();
    PlayMusic();
}

// Has three outcomes: an unknown level id deals the level asked for in UIManager, a restore the
// board refuses deals the saved level afresh, and a complete restore goes on where the player left
// off.
void GameManager::LoadLevelFromSave() {
    const auto& levels = LevelOrder::LevelsArray();
    PlayMusic();
    const ::SaveData state = _saveController->SavedLevel();  // a copy: the restore saves over it
    if (undoController) undoController->ClearMoves();
    // An empty level list ends up here too, since even id 0 is not below a size of 0. LoadLevel
    // then closes the action opened in this branch.
    if (state.levelID < 0 || state.levelID >= static_cast<std::int32_t>(levels.size())) {
        Log::Error("loading save failed: level " + std::to_string(state.levelID) +
                   " is not in the level list");
        _dealWrite = BoardPorts::Action();
        _saveController->ClearSaveData();
        LoadLevel(UIManager::LevelToLoad);
        return;
    }
    // Assigned before the board restores, because the hint manager reads LevelID to choose its
    // delay when the board reports a loaded save.
    LevelID = state.levelID;
    const LevelDefinition& level = levels[LevelID];
    if (auto* viewport = ViewportHandler::Instance()) viewport->SetUnitsSize(level.cameraUnitsSize);
    // Kept for the captures to come, as the booster flags of a level started on the map are.
    UIManager::ExtraLuck = state.extraLuck;
    SetDifficulty(LevelDifficulty(level, state.extraLuck));
    if (scoresController)
        scoresController->LoadLevel(level, state.combo, state.score, state.comboShield, state.doubleCoins);

    // Nothing is written until the whole snapshot is back, storage slot included.
    _restoring = true;
    // A missing board counts as a refused restore. While the flag is up SaveLevel returns at once,
    // so an event raised halfway through the restore cannot record a partly filled board.
    const bool restored = gameBoard && gameBoard->LoadFromSave(state);
    if (!restored) {
        // A fresh deal, as a level start makes it: new score, no input until the cards have landed.
        _restoring = false;
        _dealWrite = BoardPorts::Action();
        _saveController->ClearSaveData();
        // LevelID already holds the saved level, so this deals that level again, unlike the branch
        // above, which goes to UIManager::LevelToLoad.
        LoadLevel();
        return;
    }
    // A boss level's spider holds input until its opening webs are spun.
    if (!BoardPorts::IsGameLocked()) SetGameState(::GameState::Playing);
    // Null tells the slot that the save held no stored card. Otherwise the pointer leads into the
    // local copy, which is gone when this method returns.
    if (storageCard) storageCard->LoadSaveData(state.storageCardData ? &*state.storageCardData : nullptr);
    if (scoresController) scoresController->SetCoins(_saveController->Coins());
    // Lowered before the save below, which would otherwise be skipped. The capture is registered
    // between the two, so that this first write already contains the restored level.
    _restoring = false;
    LevelInProgress();
    SaveLevel();
}

void GameManager::OnLevelLoaded() {
    BoardPorts::PlaySFX("turnCard");
    // The order matters: the capture comes first so that the save includes the dealt level, and
    // the action ends last so that the cleared record, any price paid and the new level go out as
    // one write.
    LevelInProgress();
    SaveLevel();
    // A paid replay's coins land with its deal.
    _dealWrite.End();
    // A locked board stays Idle here. The direct write leaves the hint clock alone, so time spent
    // dealing counts towards the first hint.
    if (!BoardPorts::IsGameLocked()) WriteGameStateDirect(::GameState::Playing);
}

void GameManager::CardClicked(Card& card) {
    // Held until the method returns by whichever path, so saves made by a booster or the board
    // during this tap are gathered into one write.
    RecordAction action = BoardPorts::Action();
    // The first booster that is armed takes the tap, whether it accepts the card or not; the board
    // and the boosters after it do not see it.
    for (IClickableBooster* booster : clickableBoosters) {
        if (!booster || !booster->wasClicked()) continue;
        // A tap the booster refused, or a use the player could not pay, keeps the history.
        if (booster->CardClicked(card) && undoController) undoController->ClearMoves();
        return;
    }
    if (!gameBoard) return;
    // No value means that the tap was not a play: nothing is animated, scored or added to the
    // history.
    const std::optional<GameMove> move = gameBoard->CardClicked(card);
    if (!move) return;
    card.PlayAnimation(CardAnimation::Tap);
    if (scoresController) scoresController->CardClickCompleted(card.transform().position());
    // A play that ended the level is no move of the next attempt: the level end has already
    // emptied the history.
    if (undoController && GameState() == ::GameState::Playing) undoController->AddMove(*move);
}

void GameManager::CardSwapped() {
    // Read before the reset on the next line, which would hide whether a combo was running.
    const std::int32_t combo = scoresController ? scoresController->Combo() : 0;
    if (scoresController) scoresController->ResetComboMultiplier(true);
    // The flag was set by the hint manager when the draw started, and OnCardMiss clears it for the
    // next draw. A missed card takes precedence, so one draw does not play both sounds.
    if (hintManager && hintManager->cardMissed)
        hintManager->OnCardMiss();
    else if (combo != 0 && scoresController && scoresController->comboShield)
        BoardPorts::PlaySFX("comboBreak");
    SaveLevel();
}

void GameManager::LevelCompleted() {
    // Goes Idle first: this stops input, and CardClicked, which may still be running for the
    // winning tap, then leaves that move out of the history.
    WriteGameStateDirect(::GameState::Idle);
    // A finished level must not be offered for resuming.
    if (_saveController) _saveController->ClearSaveData();
    _continuePlaying->IsAvalable = true;
    const auto& levels = LevelOrder::LevelsArray();
    const auto count = static_cast<std::int32_t>(levels.size());
    // Wraps round after the last level: of 10 levels, 8 leads to 9 and 9 leads to 0. An empty list
    // gives 0 as well.
    _nextLevel = LevelID + 1 >= count ? 0 : LevelID + 1;

    SwapDeck* deck = gameBoard ? gameBoard->deck : nullptr;
    const LevelResult result =
        scoresController && deck ? scoresController->LevelCompleted(deck->swapsRemaining) : LevelResult{};
    // May run after this method has returned, when the animation is over. It therefore holds the
    // result by value, checks the lifetime before touching any member and fetches the level list
    // anew; next is null if the list is empty.
    auto showComplete = [this, result, life = GetLifetime()] {
        if (!life.Alive()) return;
        const auto& list = LevelOrder::LevelsArray();
        const LevelDefinition* next =
            _nextLevel < static_cast<std::int32_t>(list.size()) ? &list[_nextLevel] : nullptr;
        if (gamePopup) gamePopup->LevelCompleted(LevelID, result, result.starsAmount, next);
        if (cardPool) cardPool->DespawnAll();
    };
    // With a score controller and a deck the popup waits for the animation, while the bookkeeping
    // below does not depend on it. Without them the popup is shown at once with an empty result.
    if (scoresController && deck)
        scoresController->AnimateLevelComplete(*deck, showComplete);
    else
        showComplete();

    if (undoController) undoController->ClearMoves();
    StopMusic();
    BoardPorts::PlaySFX("levelComplete");
    if (gameAnalytics) gameAnalytics->LevelUp(LevelID, result);
    if (_saveController) _saveController->LevelCompleted(LevelID, result.starsAmount);
    UIManager::WasLevelCompleted = true;
    if (leaderboard) leaderboard->LevelCompleted();
    UIManager::ResetLevelBoosters();
}

// The reason for the loss makes no difference here. The state, boosters, save and history are
// dealt with before the popup is considered, so they are reset even in a scene without one.
void GameManager::LevelLost(GameOverType /*type*/) {
    StopMusic();
    SetGameState(::GameState::Idle);
    UIManager::ResetLevelBoosters();
    if (_saveController) _saveController->ClearSaveData();
    if (undoController) undoController->ClearMoves();
    // Keeps the next scene start from trying to resume the level just lost.
    UIManager::LoadFromSave = false;
    const auto& levels = LevelOrder::LevelsArray();
    if (!gamePopup || levels.empty()) return;
    DeckVisual* stock = gameBoard && gameBoard->deck ? gameBoard->deck->deckVisual : nullptr;
    // The popup decides when the stock is turned off. The callback holds a raw pointer to it, so
    // it checks the lifetime before using it.
    gamePopup->LevelLost(LevelID, scoresController ? scoresController->CoinsCollected() : 0, levels[LevelID],
                         _continuePlaying->IsAvalable, [stock, life = GetLifetime()] {
                             if (life.Alive() && stock) stock->TurnVisualOff();
                         });
}

void GameManager::ContinuePlaying() {
    if (!_continuePlaying->IsAvalable) return;
    _continuePlaying->TryContinue();
    if (!adsController) {
        Log::Info("Failed no rewarded ads");
        ShowAlert("Alert/AdFail");
        return;
    }
    // An ad can answer after the scene has been left, so both callbacks carry this lifetime and
    // test it before they use this.
    Engine::Lifetime life = GetLifetime();
    adsController->ShowRewarded(
        [this, life](bool completed) {
            if (!life.Alive()) return;
            if (!completed) {
                Log::Info("ad not completed");
                ShowAlert("Alert/AdCancel");
                return;
            }
            if (!_continuePlaying->IsAvalable) return;  // a second answer for the same offer
            _continuePlaying->ContinueWithAd();
            if (gamePopup) gamePopup->HideLevelLost({});
        },
        [this, life](const std::string& error) {
            if (!life.Alive()) return;
            Log::Info("Failed " + error);
            ShowAlert("Alert/AdFail");
        });
}

void GameManager::ReplayLevel() {
    // The price and the new deal are one write, made once the deal has landed.
    RecordAction action = BoardPorts::Action();
    _continuePlaying->IsAvalable = true;
    const auto& levels = LevelOrder::LevelsArray();
    if (levels.empty()) return;
    // The index is valid because a load has already brought LevelID into range and the list was
    // just found not empty.
    const std::int32_t price = inGameShop ? inGameShop->GetPrice(levels[LevelID], LevelID) : 0;
    // Without a shop the replay is free.
    const bool paid = !inGameShop || inGameShop->CanPurchase(price, false, {}, "");
    Engine::Lifetime life = GetLifetime();
    if (paid) {
        // Moved into the member so that it outlasts this method and is ended by OnLevelLoaded; it
        // has to happen before LoadLevel starts the deal. On the unpaid path the local action ends
        // with the method instead.
        _dealWrite = std::move(action);
        if (gamePopup) gamePopup->HideLevelLost({});
        LoadLevel();
        if (gameAnalytics) gameAnalytics->Replay(LevelID);
        return;
    }
    // Reached only when a shop exists, since its absence counts as paid. After a purchase the
    // whole replay starts over and the price is checked again; otherwise the popup returns to the
    // replay choice.
    auto offerCoins = [this, life] {
        if (!life.Alive()) return;
        inGameShop->ShowMoreCoins(
            [this, life] {
                if (life.Alive()) ReplayLevel();
            },
            [this, life] {
                if (life.Alive() && gamePopup) gamePopup->ShowReplaySource(LevelID);
            });
    };
    if (gamePopup)
        gamePopup->HideLevelLost(offerCoins);
    else
        offerCoins();
}

// Returns to the map rather than loading the next level directly; the number worked out by
// LevelCompleted stays readable through NextLevel.
void GameManager::NextPressed() {
    if (music) music->StopSecondSfxLayer();
    if (sceneLoader) sceneLoader->LoadQuestMap();
}

void GameManager::SaveLevel() {
    if (_restoring) return;
    if (_saveController) _saveController->Save();
}

// The capture ends with this driver: leaving the scene mid-level keeps the last captured state
// in the record for a later resume.
void GameManager::LevelInProgress() {
    if (!_saveController) return;
    // Hands over a function instead of a state, so a later save captures the board as it is at
    // that moment.
    _saveController->SetLevelInProgress(GetLifetime(), [this] { return LevelSaver::GetLevelState(*this); });
}

void GameManager::ShowAlert(const char* term) {
    if (alertPopup) alertPopup->Show(term);
}

void GameManager::PlayMusic() {
    if (music) music->PlayMusic("mainThemeGame");
}

void GameManager::StopMusic() {
    if (music) music->StopMusic();
}

void GameManager::SetDifficulty(float newDifficulty) {
    if (_difficultyController) _difficultyController->SetDifficulty(newDifficulty);
}

void GameManager::StartSpawningCard(std::int32_t number) {
    if (_difficultyController) _difficultyController->Start(number);
}

void GameManager::StopSpawningCards() {
    if (_difficultyController) _difficultyController->Stop();
}

void GameManager::SetNewCard(Card& card) {
    if (_difficultyController) _difficultyController->SetNewCard(card);
}

// Callers must expect null, which is the answer whenever there is no difficulty controller.
Card* GameManager::GetBestSwapCard() {
    return _difficultyController ? _difficultyController->GetBestSwapCard() : nullptr;
}
