#include "core/game_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/card_spine_anim.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/level_loader.h"
#include "core/level_order.h"
#include "core/rank_rule.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tween.h"
#include "platform/services/log.h"
#include "shell/viewport_handler.h"

using Orvane::Services::Log;

namespace {

constexpr float LeanTime = 0.1f;
constexpr float PlayFlightTime = 0.9f;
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

bool GameBoard::IsMoveValid(const Card& clickedCard, const Card& cardToMatch) {
    return RankRule::IsMoveValid(clickedCard, cardToMatch);
}

bool GameBoard::IsMoveValid(std::int32_t clickedNumber, std::int32_t cardToMatchNumber) {
    return RankRule::IsMoveValid(clickedNumber, cardToMatchNumber);
}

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
    if (!swap) return false;
    return IsMoveValid(card, *swap) || IsJoker(swap);
}

std::optional<GameMove> GameBoard::CardClicked(Card& clickedCard) {
    if (GameManager::GameState() != GameState::Playing) return std::nullopt;
    const CardData& d = clickedCard.GetCardData();
    if (!d.isCardOpen || d.lockStatus == CardLockStatus::Lock || !deck || &clickedCard == deck->swapCard)
        return std::nullopt;
    const bool fits = Fits(clickedCard);
    if (d.isFrozen) {
        if (!fits) {
            Log::Info("Move invalid: frozen card");
            return std::nullopt;
        }
        ThawCard(clickedCard);
        return std::nullopt;
    }
    if (fits) return PlayCard(clickedCard);
    if (BoardPorts::IsTutorial()) return std::nullopt;
    OnWrongCardClicked.Raise(clickedCard);
    BoardPorts::PlaySFX("wrongCard");
    return std::nullopt;
}

void GameBoard::ThawCard(Card& card) {
    OnCorrectCardClicked.Raise(card);
    BoardPorts::PlaySFX("freeze1");
    if (CardSkinSetter* skins =
            gameManager && gameManager->cardPool ? gameManager->cardPool->SkinSetter() : nullptr)
        skins->SetCardSkin(card, true);
    GameManager::SetGameState(GameState::Animating);
    const bool stockHadCards = deck->swapsRemaining > 0;
    Engine::SpriteRenderer* ice = card.cardAnimations ? card.cardAnimations->iceMesh : nullptr;
    if (ice) ice->sortingLayerID = SpriteLayers::SwapUI;
    OnCardClicked.Raise();
    // A card still turning over would start its ice reveal when the turn ends, replacing the
    // flight's animation so the thaw never finishes: end the turn here.
    card.ResetSkeletonAnimation();
    Card* c = &card;
    card.PlayAnimation(FreezeAnimaton::UnfreezeFly, [this, c, ice, stockHadCards] {
        // The thaw and its draw are one write, also when the stock had nothing to draw.
        RecordAction action = BoardPorts::Action();
        if (gameManager) gameManager->SaveLevel();
        if (ice) {
            ice->sortingLayerID = SpriteLayers::Card;
            Engine::Tween::KillTarget(&ice->transform());
        }
        // The ice has flown off: put the overlay back at rest, hidden.
        c->SetIceVisible(false);
        if (c->cardAnimations) c->cardAnimations->SetIceLocalPosition(c->iceMeshPos);
        c->GetCardData().isFrozen = false;
        GameManager::SetGameState(GameState::Playing);
        if (stockHadCards) deck->Swap(true, SwapDeck::SwapType::Freeze);
        // After drawing the stock's last card the landing checks for a loss; checking now too
        // would report the same loss twice.
        if (stockHadCards && deck->swapsRemaining == 0) return;
        CanContinuePlaying();
    });
    if (ice)
        Engine::Tween::Move(ice->transform(), deck->transform().position(), freezeParams.duration)
            .SetDelay(freezeParams.delay)
            .SetEase(freezeParams.ease);
}

GameMove GameBoard::PlayCard(Card& card) {
    card.OpenClosedCards();
    GameMove move;
    move.MoveType = GameMoveType::CardClicked;
    move.NewCard = &card;
    move.OldSwapCard = deck->swapCard;
    const CardData& d = card.GetCardData();
    if (d.lockStatus == CardLockStatus::Key) {
        move.lockStatus = CardLockStatus::Key;
        move.lockColor = d.keyLockColor;
    }
    OnCardClicked.Raise();
    OnCorrectCardClicked.Raise(card);

    const float lean = GetCardsAngle(deck->SwapCardPosition(), card.transform().position());
    Engine::Sequence::Create()
        .Append(Engine::Tween::LocalRotate(card.transform(), lean, LeanTime))
        .Append(Engine::Tween::LocalRotate(card.transform(), 0, LeanTime));

    Card* oldSwapCard = deck->swapCard;
    CardPool* pool = gameManager->cardPool;
    pool->Despawn(*oldSwapCard, true, true);
    deck->SetNewSwapCard(card);
    gameManager->SaveLevel();
    OnLevelStateChange.Raise();
    CanContinuePlaying();

    oldSwapCard->SetSortingLayer(SpriteLayers::SwapCard);
    card.SetSortingLayer(SpriteLayers::SwapCardAnim);
    Card* played = &card;
    Engine::Tween::Move(card.transform(), deck->SwapCardPosition(), PlayFlightTime)
        .SetEase(Engine::Ease::InOutQuint)
        .OnComplete(GetLifetime(), [this, played, oldSwapCard, pool] {
            // The old object may be back in play by now (a joker goes straight back to the pool).
            const bool inPlay = oldSwapCard == deck->swapCard ||
                                std::find(pool->ActiveCards.begin(), pool->ActiveCards.end(), oldSwapCard) !=
                                    pool->ActiveCards.end();
            if (!inPlay) oldSwapCard->gameObject().SetActive(false);
            if (played == deck->swapCard) played->SetSortingLayer(SpriteLayers::SwapCard);
        });

    if (d.keyLockColor != KeyLockColor::NoColor && card.cardAnimations) {
        auto* parts = card.cardAnimations;
        if (parts->IsPartVisible(CardSpineAnim::Part::Key) ||
            parts->IsPartVisible(CardSpineAnim::Part::Lock)) {
            parts->SetPartVisible(CardSpineAnim::Part::Key, false);
            parts->SetPartVisible(CardSpineAnim::Part::Lock, false);
        }
    }
    return move;
}

bool GameBoard::CanContinuePlaying() {
    if (ActiveCardsAmount() == 1) {
        LevelCompleted();
        return false;
    }
    if (goalController && goalController->GoalCompleted()) LevelCompleted();
    if (IsGameOver()) {
        BoardPorts::PlaySFX("levelLost");
        OnLevelLost.Raise(GameOverType::Card);
        return false;
    }
    return true;
}

bool GameBoard::IsGameOver() const {
    if (!deck || deck->swapsRemaining != 0) return false;
    if (goalController && goalController->GoalCompleted()) return false;
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    if (!pool) return false;
    for (const Card* card : pool->ActiveCards) {
        // The swap card is not a move onto itself.
        if (card == deck->swapCard) continue;
        if (card->GetCardData().isCardOpen && card->Interectable() && Fits(*card)) return false;
    }
    return true;
}

void GameBoard::LevelCompleted() {
    OnLevelCompletedStart.Raise();
    OnLevelCompleted.Raise();
}

Card* GameBoard::GetHintCard() const {
    CardPool* pool = gameManager ? gameManager->cardPool : nullptr;
    const Card* swap = deck ? deck->swapCard : nullptr;
    if (!pool || !swap) return nullptr;
    for (Card* card : pool->ActiveCards) {
        if (card == swap) continue;
        const CardData& d = card->GetCardData();
        if (d.isCardOpen && IsMoveValid(*card, *swap) && card->Interectable() && !d.isFrozen) return card;
    }
    return nullptr;
}

Engine::Transform* GameBoard::GetHintTransform() const {
    if (!deck || IsJoker(deck->swapCard)) return nullptr;
    if (Card* card = GetHintCard()) return &card->transform();
    return deck->GetHintTransform();
}

void GameBoard::Start() {
    if (deck) deck->OnLastCardSwapped.Subscribe(GetLifetime(), [this] { OnLastCardSwapped(); });
    ViewportHandler::OnOrientationChange.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum) { OnOrientationChange(); });
    OnOrientationChange();
}

void GameBoard::OnDestroy() {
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
    if (!sequence.IsActive()) return;
    sequence.OnComplete(GetLifetime(), [this] { OnLevelLoaded.Raise(); });
    StopCoroutine(_watcher);
    _watcher = StartCoroutine(WatchSequence(sequence));
}

bool GameBoard::IsDealing() const {
    return levelLoader && levelLoader->sequence().IsPlaying();
}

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
        card->JumpToAnimationEnd();
        // An open frozen card keeps its ice, which the cut deal would not have shown.
        if (d.isCardOpen && d.isFrozen && card != deck->swapCard)
            card->PlayAnimation(FreezeAnimaton::Idle, {}, true);
    }
    const auto& levels = LevelOrder::LevelsArray();
    if (GameManager::LevelID >= 0 && GameManager::LevelID < static_cast<int>(levels.size()))
        LevelLoader::SetupSwapCard(*deck, levels[GameManager::LevelID]);
    if (Card* swap = deck->swapCard) {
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

bool GameBoard::AfterRestore(bool restored) {
    if (!restored) return false;
    OnLevelLoaded.Raise();
    OnSaveLoaded.Raise();
    return true;
}
