/*
 * Judges taps, carries out plays and decides when a level ends. CardClicked filters a tap and asks
 * the rules in order; only a fitting tap that they all pass reaches PlayCard. That makes the card
 * the new swap card, saves, and runs CanContinuePlaying, which raises the won or lost events. The
 * stock's last draw reaches the loss check through its own event. A deal runs as a sequence beside
 * a coroutine that watches the orientation; if that changes, the deal is cut and the cards are put
 * in place at once.
 */
#include "core/game_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/level_loader.h"
#include "core/level_order.h"
#include "core/played_card_flight.h"
#include "core/rank_rule.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/tween.h"
#include "platform/services/log.h"
#include "shell/viewport_handler.h"

using Orvane::Services::Log;

namespace {

constexpr float RadToDeg = 57.29578f;

bool IsJoker(const Card* card) {
    return card && card->GetCardData().Suit() == Suit::Joker;
}

}  // namespace

GameBoard::GameBoard() = default;
GameBoard::~GameBoard() = default;

int GameBoard::ActiveCardsAmount() const {
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    return pool ? static_cast<int>(pool->ActiveCards.size()) : 0;
}

int GameBoard::BoardCardsLeft() const {
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    if (!pool) return 0;
    const Card* swap = deck ? deck->swapCard : nullptr;
    // A swap card taken back from the storage slot stands in the played list, not here; any
    // other swap card stands here and is no board card.
    return static_cast<int>(std::count_if(pool->ActiveCards.begin(), pool->ActiveCards.end(),
                                          [swap](const Card* card) { return card != swap; }));
}

bool GameBoard::IsMoveValid(const Card& clickedCard, const Card& cardToMatch) {
    return RankRule::IsMoveValid(clickedCard, cardToMatch);
}

bool GameBoard::IsMoveValid(std::int32_t clickedNumber, std::int32_t cardToMatchNumber) {
    return RankRule::IsMoveValid(clickedNumber, cardToMatchNumber);
}

// Measures from the vertical, 0 to 90 degrees in size, with the sign of dx: dx = 3 and dy = 4 give
// asin(3 / 5), about 36.9, and dx = -3 gives -36.9. The sign of dy plays no part, and coinciding
// points give 0 instead of a division by zero.
float GameBoard::GetCardsAngle(Engine::Vector3 card1, Engine::Vector3 card2) {
    const float dx = card1.x - card2.x;
    const float dy = card1.y - card2.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return 0;
    const float s = dx < 0 ? -1.f : 1.f;
    return s * std::asin(std::fabs(dx) / d) * RadToDeg;
}

bool GameBoard::Fits(const Card& card) const {
    const Card* swap = deck ? deck->swapCard : nullptr;
    return swap && RankRule::Fits(card, *swap);
}

bool GameBoard::RulesAllowTap(const Card& card) const {
    return std::all_of(_rules.begin(), _rules.end(), [&card](const ICardRule* r) { return r->MayTap(card); });
}

// Writes judge only with a verdict other than Pass, so a Take comes with a non-null rule for
// TakeTap.
TapVerdict GameBoard::JudgeTap(const Card& card, bool fits, ICardRule** judge) const {
    for (ICardRule* rule : _rules) {
        const TapVerdict verdict = rule->JudgeTap(card, fits);
        if (verdict.kind == TapVerdict::Kind::Pass) continue;
        if (judge) *judge = rule;
        return verdict;
    }
    return TapVerdict::Pass();
}

TapVerdict GameBoard::JudgeTap(const Card& card, bool fits) const {
    return JudgeTap(card, fits, nullptr);
}

std::optional<GameMove> GameBoard::CardClicked(Card& clickedCard) {
    if (GameManager::GameState() != GameState::Playing) return std::nullopt;
    if (!clickedCard.GetCardData().isCardOpen || !clickedCard.Interectable() || !deck ||
        &clickedCard == deck->swapCard)
        return std::nullopt;
    const bool fits = Fits(clickedCard);
    ICardRule* judge = nullptr;
    // The rules judge before the fit decides, so a rule can take a tap on a card that does not
    // fit.
    const TapVerdict verdict = JudgeTap(clickedCard, fits, &judge);
    switch (verdict.kind) {
        case TapVerdict::Kind::Refuse:
            if (verdict.logLine) Log::Info(verdict.logLine);
            return std::nullopt;
        case TapVerdict::Kind::Take:
            TakeTap(*judge, clickedCard);
            return std::nullopt;
        case TapVerdict::Kind::Pass:
            break;
    }
    // Fits is false without a swap card, so PlayCard can rely on both deck and its swapCard being
    // set.
    if (fits) return PlayCard(clickedCard);
    if (BoardPorts::IsTutorial()) return std::nullopt;
    OnWrongCardClicked.Raise(clickedCard);
    BoardPorts::PlaySFX("wrongCard");
    return std::nullopt;
}

void GameBoard::TakeTap(ICardRule& rule, Card& card) {
    OnCorrectCardClicked.Raise(card);
    OnCardClicked.Raise();
    rule.TakeTap(card);
}

GameMove GameBoard::PlayCard(Card& card) {
    card.OpenClosedCards();
    GameMove move;
    move.MoveType = GameMoveType::CardClicked;
    move.NewCard = &card;
    move.OldSwapCard = deck->swapCard;
    for (ICardRule* rule : _rules) rule->OnPlayed(card, move);
    OnCardClicked.Raise();
    OnCorrectCardClicked.Raise(card);
    PlayedCardFlight::Lean(card, *deck);

    // Kept in a local because SetNewSwapCard replaces the deck's pointer, while the flight below
    // still needs the old card.
    Card* oldSwapCard = deck->swapCard;
    CardPool* pool = gameManager->cardPool;
    pool->Despawn(*oldSwapCard, true, true);
    deck->SetNewSwapCard(card);
    // The save and the end check must follow the swap. Until the played card is the swap card it
    // counts as a board card, and the last play would leave BoardCardsLeft at 1 instead of 0.
    gameManager->SaveLevel();
    OnLevelStateChange.Raise();
    CanContinuePlaying();

    // The flight starts whether or not the check above ended the level.
    PlayedCardFlight::Fly(card, *oldSwapCard, *deck, *pool, GetLifetime());
    return move;
}

void GameBoard::CardBombed(Card& card) {
    for (ICardRule* rule : _rules) rule->OnBombed(card);
}

void GameBoard::CardShown(Card& card, ::CardShown how) {
    for (ICardRule* rule : _rules) rule->OnCardShown(card, how);
}

bool GameBoard::RulesWinLevel() const {
    return std::any_of(_rules.begin(), _rules.end(), [](const ICardRule* r) { return r->WinsLevel(); });
}

// Winning rules count here too, because OnLastCardSwapped asks IsGameOver without the win checks
// of CanContinuePlaying.
bool GameBoard::RulesHoldLevelOpen() const {
    return std::any_of(_rules.begin(), _rules.end(),
                       [](const ICardRule* r) { return r->WinsLevel() || r->HoldsLevelOpen(); });
}

// Wins are tested before the loss: on a cleared board with an empty stock IsGameOver finds no
// fitting card and, unless a rule holds the level open, would report a loss.
bool GameBoard::CanContinuePlaying() {
    // Whatever cleared the board (a play, the bomb), and wherever the swap card came from.
    if (BoardCardsLeft() == 0) {
        LevelCompleted();
        return false;
    }
    if (RulesWinLevel()) {
        LevelCompleted();
        return false;
    }
    if (IsGameOver()) {
        BoardPorts::PlaySFX("levelLost");
        OnLevelLost.Raise(GameOverType::Card);
        return false;
    }
    return true;
}

// Lost means an empty stock and no open, tappable board card that fits. Without a deck or a pool
// the level does not count as lost.
bool GameBoard::IsGameOver() const {
    if (!deck || deck->swapsRemaining != 0) return false;
    if (RulesHoldLevelOpen()) return false;
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    if (!pool) return false;
    for (const Card* card : pool->ActiveCards) {
        // The swap card is not a move onto itself.
        if (card == deck->swapCard) continue;
        // A tap a rule takes (a thaw) is a move too.
        if (card->GetCardData().isCardOpen && card->Interectable() && Fits(*card)) return false;
    }
    return true;
}

void GameBoard::LevelCompleted() {
    OnLevelCompletedStart.Raise();
    OnLevelCompleted.Raise();
}

// Stricter than IsGameOver: a fitting card whose tap a rule would take or refuse can keep the
// level going, but it is not hinted, since only Pass leads to a play.
Card* GameBoard::GetHintCard() const {
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    const Card* swap = deck ? deck->swapCard : nullptr;
    if (!pool || !swap) return nullptr;
    for (Card* card : pool->ActiveCards) {
        if (card == swap) continue;
        const CardData& d = card->GetCardData();
        if (d.isCardOpen && IsMoveValid(*card, *swap) && card->Interectable() &&
            JudgeTap(*card, true).kind == TapVerdict::Kind::Pass)
            return card;
    }
    return nullptr;
}

// A joker as swap card gives no hint. Otherwise a playable card comes first, and the stock is the
// answer when there is none.
Engine::Transform* GameBoard::GetHintTransform() const {
    if (!deck || IsJoker(deck->swapCard)) return nullptr;
    if (Card* card = GetHintCard()) return &card->transform();
    return deck->GetHintTransform();
}

void GameBoard::Start() {
    if (undoCompleted)
        undoCompleted->Subscribe(GetLifetime(), [this](const GameMove& move) {
            for (ICardRule* rule : _rules) rule->OnUndone(move);
        });
    if (deck) deck->OnLastCardSwapped.Subscribe(GetLifetime(), [this] { OnLastCardSwapped(); });
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum) { OnOrientationChange(); });
    // The event reports changes, so the first placement is made by hand.
    OnOrientationChange();
}

void GameBoard::OnDestroy() {
    // The coroutine uses this board after its waits, so it must not outlive it.
    StopCoroutine(_watcher);
}

void GameBoard::OnLastCardSwapped() {
    if (!IsGameOver()) return;
    OnLevelLost.Raise(GameOverType::LastSwap);
    BoardPorts::PlaySFX("levelLost");
}

void GameBoard::OnOrientationChange() {
    if (auto* viewport = ViewportHandler::Instance()) transform().SetPosition(viewport->MiddleCenter());
}

void GameBoard::LoadNewLevel(const LevelDefinition& level) {
    OnLevelLoadStarted.Raise();
    if (deck) deck->ResetSwapDeck();
    Engine::Sequence sequence = levelLoader->LoadNewLevel(*this, level);
    // Without an active sequence there is no completion to wait for, and OnLevelLoaded is not
    // raised from here.
    if (!sequence.IsActive()) return;
    sequence.OnComplete(GetLifetime(), [this] { OnLevelLoaded.Raise(); });
    // An older watcher could still end in RepositionDeal and move the new deal's cards.
    StopCoroutine(_watcher);
    _watcher = StartCoroutine(WatchSequence(sequence));
}

bool GameBoard::IsDealing() const {
    return levelLoader && levelLoader->sequence().IsPlaying();
}

// Ends quietly once the deal is no longer active. A change from the orientation noted at the start
// cuts the deal, and RepositionDeal then raises OnLevelLoaded itself.
Engine::Routine GameBoard::WatchSequence(Engine::Sequence sequence) {
    auto* viewport = ViewportHandler::Instance();
    if (!viewport) co_return;
    const auto orientation = viewport->CurrentOrientation();
    while (true) {
        if (!sequence.IsActive()) co_return;
        if (ViewportHandler::Instance() && ViewportHandler::Instance()->CurrentOrientation() != orientation)
            break;
        co_await Engine::NextFrame{};
    }
    sequence.Kill(false);
    RepositionDeal();
}

void GameBoard::RepositionDeal() {
    CardPool* pool = gameManager->cardPool;
    for (Card* card : pool->ActiveCards) {
        const CardData& d = card->GetCardData();
        Log::Info("Card " + std::to_string(d.cardID) + " placed");
        // A tween still running on the card would overwrite the position set below.
        Engine::Tween::KillTarget(&card->transform());
        card->gameObject().SetActive(true);
        card->transform().localPosition = d.position;
        card->transform().localRotation = d.rotation;
        if (d.isCardOpen) {
            card->OpenCard(true);
            card->PlayAnimation(CardAnimation::OpenClosed);
        } else {
            card->PlayAnimation(CardAnimation::DealClosed);
        }
        // Skips the motion of the animation just started, so the card shows its final state at
        // once.
        card->JumpToAnimationEnd();
        // What the cut deal would have shown on an open card (a frozen card's ice).
        if (d.isCardOpen && card != deck->swapCard) CardShown(*card, ::CardShown::Placed);
    }
    const auto& levels = LevelOrder::LevelsArray();
    // LevelID is checked because it indexes the level list; outside it, SetupSwapCard is not
    // called.
    if (GameManager::LevelID >= 0 && GameManager::LevelID < static_cast<int>(levels.size()))
        LevelLoader::SetupSwapCard(*deck, levels[GameManager::LevelID]);
    if (Card* swap = deck->swapCard) {
        // The loop above gives an active swap card its board position as well, so it is moved to
        // the pile afterwards.
        swap->transform().SetPosition(deck->SwapCardPosition());
        swap->transform().localRotation = 0;
    }
    OnLevelLoaded.Raise();
    Log::Info("Sequence killed, cards repositioned");
}

bool GameBoard::RestoreBoard(const std::vector<CardData>& activeCards,
                             const std::vector<CardData>& despawnedCards, CardStats swapCard,
                             std::int32_t swapsRemaining) {
    return levelLoader &&
           levelLoader->LoadSavedLevel(*this, activeCards, despawnedCards, swapCard, swapsRemaining);
}

// Listeners are told only of a successful restore, first as a loaded level and then as a loaded
// save.
bool GameBoard::AfterRestore(bool restored) {
    if (!restored) return false;
    OnLevelLoaded.Raise();
    OnSaveLoaded.Raise();
    return true;
}
