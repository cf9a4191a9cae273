#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"

class Card;
class CardPool;
class DifficultyController;
class GameBoard;
enum class GameOverType : std::int32_t;
class HintManager;
class IMoveHistory;
class StorageCard;

enum class GameState : std::int32_t { Playing = 0, Idle = 1, Animating = 2 };

// The driver of the game scene: holds the game state that gates all input, builds the card
// pool, starts levels, routes taps on board cards to the board and reaches the difficulty
// controller for the card supply.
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
    HintManager* hintManager = nullptr;
    IMoveHistory* undoController = nullptr;  // null: moves are not recorded

    void LoadLevel(std::int32_t levelID);
    void LoadLevel();
    void OnLevelLoaded();
    void CardClicked(Card& card);
    void CardSwapped();
    // The level's end as far as the board needs it: input stops. Scoring, rewards and the
    // level-end popups join here.
    void LevelCompleted();
    void LevelLost(GameOverType type);
    // Writes the player record after every play, draw and undo and when a level has loaded.
    void SaveLevel();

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
    static inline thread_local ::GameState _currentGameState = ::GameState::Idle;
    std::unique_ptr<DifficultyController> _difficultyController;
};
