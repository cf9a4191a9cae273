#include "core/game_manager.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/difficulty_controller.h"
#include "core/game_board.h"
#include "core/hint_manager.h"
#include "core/level_definition.h"
#include "core/level_order.h"
#include "core/move_history.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "progression/ui_manager.h"

namespace {
constexpr float ExtraLuckDifficulty = 0.4f;
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::SetGameState(::GameState state) {
    _currentGameState = state;
    HintManager::LastHintTime = Engine::Time::time();
}

void GameManager::Awake() {
    if (cardPool && gameBoard && gameBoard->deck)
        _difficultyController = std::make_unique<DifficultyController>(*cardPool, *gameBoard->deck);
    if (!gameBoard) return;
    gameBoard->OnLevelCompleted.Subscribe(GetLifetime(), [this] { LevelCompleted(); });
    gameBoard->OnLevelLost.Subscribe(GetLifetime(), [this](GameOverType type) { LevelLost(type); });
    gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { OnLevelLoaded(); });
    if (gameBoard->deck)
        gameBoard->deck->OnCardSwapComplete.Subscribe(GetLifetime(), [this] { CardSwapped(); });
}

void GameManager::Start() {
    if (cardPool && gameBoard) cardPool->CardPoolSetup(gameBoard->transform(), *this);
    LoadLevel(UIManager::LevelToLoad);
}

void GameManager::LoadLevel(std::int32_t levelID) {
    LevelID = levelID;
    LoadLevel();
}

void GameManager::LoadLevel() {
    const auto& levels = LevelOrder::LevelsArray();
    UIManager::WasLevelCompleted = false;
    BoardPorts::PlaySFX("levelStart");
    if (LevelID < 0 || LevelID >= static_cast<std::int32_t>(levels.size())) LevelID = 0;
    if (levels.empty()) return;
    const LevelDefinition& level = levels[LevelID];
    float difficulty = level.difficulty;
    if (UIManager::ExtraLuck) difficulty = std::max(difficulty, ExtraLuckDifficulty);
    SetDifficulty(difficulty);
    SetGameState(::GameState::Idle);
    if (gameBoard) gameBoard->LoadNewLevel(level);
}

void GameManager::OnLevelLoaded() {
    BoardPorts::PlaySFX("turnCard");
    SaveLevel();
    if (!BoardPorts::IsGameLocked()) WriteGameStateDirect(::GameState::Playing);
}

void GameManager::CardClicked(Card& card) {
    if (!gameBoard) return;
    const std::optional<GameMove> move = gameBoard->CardClicked(card);
    if (!move) return;
    card.PlayAnimation(CardAnimation::Tap);
    if (undoController) undoController->AddMove(*move);
}

void GameManager::CardSwapped() {
    if (hintManager && hintManager->cardMissed) hintManager->OnCardMiss();
    SaveLevel();
}

void GameManager::LevelCompleted() {
    WriteGameStateDirect(::GameState::Idle);
    if (undoController) undoController->ClearMoves();
}

void GameManager::LevelLost(GameOverType /*type*/) {
    SetGameState(::GameState::Idle);
    UIManager::ResetLevelBoosters();
    if (undoController) undoController->ClearMoves();
    UIManager::LoadFromSave = false;
}

void GameManager::SaveLevel() {
    BoardPorts::SaveRecord();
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

Card* GameManager::GetBestSwapCard() {
    return _difficultyController ? _difficultyController->GetBestSwapCard() : nullptr;
}
