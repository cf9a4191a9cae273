#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/board_ports.h"
#include "platform/engine/component.h"

class Card;
class CardPool;
class ContinuePlaying;
class DifficultyController;
class GameBoard;
enum class GameOverType : std::int32_t;
class HintManager;
class IAlertPopup;
class IClickableBooster;
class IGameMusic;
class IInGameShop;
class ILeaderboard;
class ILevelAnalytics;
class ILevelPopups;
class IMoveHistory;
class IPlayerRecordSave;
class IRewardedAds;
class ISceneLoader;
class ScoresController;
class StorageCard;

enum class GameState : std::int32_t { Playing = 0, Idle = 1, Animating = 2 };

// The driver of the game scene: holds the game state that gates all input, builds the card
// pool, starts or resumes the level chosen on the map, routes taps to boosters or the board,
// scores and records each move, and ends the level: the win with its rewards, the loss with its
// offer to continue or replay. While a level is being played every save captures it.
class GameManager : public Engine::Component {
public:
    GameManager();
    ~GameManager() override;

    static constexpr std::int32_t DeckAmount = 52;

    // Writing through SetGameState restarts the hint's idle clock; the driver's own direct
    // writes (level loaded, level completed) do not.
    static ::GameState GameState() { return _currentGameState; }
    static void SetGameState(::GameState state);
    // Index of the current level in LevelOrder::LevelsArray.
    static inline thread_local std::int32_t LevelID = 0;

    // Designer-set references.
    GameBoard* gameBoard = nullptr;
    StorageCard* storageCard = nullptr;
    CardPool* cardPool = nullptr;
    ScoresController* scoresController = nullptr;
    IMoveHistory* undoController = nullptr;  // null: moves are not recorded
    ILevelPopups* gamePopup = nullptr;
    HintManager* hintManager = nullptr;
    IInGameShop* inGameShop = nullptr;
    ILevelAnalytics* gameAnalytics = nullptr;
    // Reached through the long-lived managers in the game; set by the scene's owner.
    IRewardedAds* adsController = nullptr;
    IAlertPopup* alertPopup = nullptr;
    ILeaderboard* leaderboard = nullptr;
    ISceneLoader* sceneLoader = nullptr;
    IGameMusic* music = nullptr;
    std::vector<IClickableBooster*> clickableBoosters;

    void LoadLevel(std::int32_t levelID);
    void LoadLevel();
    void LoadLevelFromSave();
    void ReplayLevel();
    // The lost popup's continue: a rewarded ad, then five more cards.
    void ContinuePlaying();
    ::ContinuePlaying& GetContinuePlaying() { return *_continuePlaying; }

    void OnLevelLoaded();
    void CardClicked(Card& card);
    void CardSwapped();
    void LevelCompleted();
    void LevelLost(GameOverType type);
    // Writes the player record (with the running level) once the effect of a play, draw, store,
    // take, booster or undo is decided, and when a level has loaded; inside a player action the
    // write waits for the action's end.
    void SaveLevel();
    // The level is being played: from now on every save captures it.
    void LevelInProgress();
    // The level after the one just won (the first after the last).
    std::int32_t NextLevel() const { return _nextLevel; }

    void SetDifficulty(float newDifficulty);
    void StartSpawningCard(std::int32_t number);
    void StopSpawningCards();
    void SetNewCard(Card& card);
    Card* GetBestSwapCard();
    DifficultyController* GetDifficultyController() const { return _difficultyController.get(); }

    // Direct write, without touching the hint clock.
    static void WriteGameStateDirect(::GameState state) { _currentGameState = state; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine StartWhenSceneStarted();
    void StartChosenLevel();
    void ShowAlert(const char* term);
    void PlayMusic();
    void StopMusic();
    void NextPressed();

    static inline thread_local ::GameState _currentGameState = ::GameState::Idle;
    std::unique_ptr<DifficultyController> _difficultyController;
    std::unique_ptr<::ContinuePlaying> _continuePlaying;
    IPlayerRecordSave* _saveController = nullptr;  // the player record's door
    RecordAction _dealWrite;                       // a paid replay, written with its deal
    std::int32_t _nextLevel = 0;
    bool _restoring = false;  // saves wait until the whole snapshot is back
};
