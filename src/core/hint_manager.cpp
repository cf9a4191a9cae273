/*
 * Shakes a hint target once the player has been idle for hintDelay seconds, measured from the
 * shared LastHintTime. Showing or stopping a hint moves that time on, as does
 * GameManager::SetGameState. Taps, draws and undo stop a running shake, and a draw that passes
 * over a playable card sets cardMissed for the level driver to consume.
 */
#include "core/hint_manager.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace {
constexpr float ShakeDuration = 2;
constexpr float ShakeStrength = 20;
constexpr int ShakeVibrato = 5;
constexpr float ShakeRandomness = 90;
}  // namespace

void HintManager::Start() {
    GameBoard* board = gameManager ? gameManager->gameBoard : nullptr;
    if (undoPressed) undoPressed->Subscribe(GetLifetime(), [this] { StopHint(); });
    if (board) board->OnCardClicked.Subscribe(GetLifetime(), [this] { StopHint(); });
    // Quick hints for a beginner's level: the level played counts, not only the progress, so a
    // level chosen ahead of the progress keeps its own delay.
    const float levelDelay = hintDelay;
    // The designer's delay is kept by value, because hintDelay itself is overwritten here. With
    // progress 3 and level 9 the larger number, 9, is above 5 and the designer's delay applies;
    // with 3 and 2 it is 2.5 seconds.
    auto chooseDelay = [this, levelDelay] {
        const int level =
            std::max(BoardPorts::HighestUnlockedLevel(), static_cast<int>(GameManager::LevelID));
        hintDelay = level <= BeginnerLastLevel ? BeginnerHintDelay : levelDelay;
    };
    chooseDelay();
    if (!board) return;
    board->OnLevelLoadStarted.Subscribe(GetLifetime(), chooseDelay);
    board->OnSaveLoaded.Subscribe(GetLifetime(), chooseDelay);
    board->OnWrongCardClicked.Subscribe(GetLifetime(), [this](Card& card) {
        StopHint();
        HintDoTween(card.transform());
    });
    if (board->deck)
        board->deck->OnCardSwapStarted.Subscribe(
            GetLifetime(), [this](SwapDeck::SwapType type) { OnCardSwapStarted(type); });
}

void HintManager::Update() {
    // A clock that skips idle time stops when the hint is due (every frame while it is overdue).
    Engine::Time::WakeAt(LastHintTime + hintDelay);
    if (GameManager::GameState() != GameState::Playing) return;
    if (hintDelay <= Engine::Time::time() - LastHintTime) ShowHint();
}

void HintManager::ShowHint() {
    // Moved on even if no hint follows, so the next attempt comes a full delay later and not on
    // the next frame.
    LastHintTime = Engine::Time::time();
    if (_hintTweener.IsActive()) return;
    GameBoard* board = gameManager ? gameManager->gameBoard : nullptr;
    Engine::Transform* target = board ? board->GetHintTransform() : nullptr;
    if (!target) return;
    HintDoTween(*target);
    BoardPorts::PlaySFX("hint");
}

// The pose is stored before the shake begins, so StopHint can restore it. Calling this during a
// shake would store a tilted rotation, which is why callers stop or rule out a running one first.
void HintManager::HintDoTween(Engine::Transform& t) {
    _target = &t;
    _cardPosition = t.position();
    _cardRotation = t.localRotation;
    _hintTweener =
        Engine::Tween::ShakeRotation(t, ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness, true);
}

void HintManager::StopHint() {
    // Comes before the early return, since any action restarts the idle time, shake or no shake.
    LastHintTime = Engine::Time::time();
    if (!_hintTweener.IsActive()) return;
    _hintTweener.Kill();
    // A card that has moved on since (played, drawn over) keeps the rotation it has now.
    if (_target && _target->position() == _cardPosition) _target->localRotation = _cardRotation;
}

void HintManager::OnCardSwapStarted(SwapDeck::SwapType swapType) {
    StopHint();
    if (swapType == SwapDeck::SwapType::Freeze || BoardPorts::IsBossLevel()) return;
    GameBoard* board = gameManager ? gameManager->gameBoard : nullptr;
    Card* card = board ? board->GetHintCard() : nullptr;
    if (!card) return;
    HintDoTween(card->transform());
    // In a tutorial the card still shakes, but the draw does not count as a miss.
    if (BoardPorts::IsTutorial()) return;
    OnCardMissed.Raise();
    cardMissed = true;
}

void HintManager::OnCardMiss() {
    BoardPorts::PlaySFX("cardMissed");
    cardMissed = false;
}
