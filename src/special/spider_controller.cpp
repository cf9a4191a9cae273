/*
 * Runs the spider on boss levels through the events of the board, the stock, the undo boost and
 * the continue. A play, draw, bomb or undo first changes the counts of the webs already spun, and
 * only then is it decided whether a new round is due; the round spins its webs after a delay. A
 * web lives in two places, the isLocked flag on the card and the entry in lockedCards, so a change
 * to one has to mind the other. The game state is Animating while an opening or a round is under
 * way.
 */
#include "special/spider_controller.h"

#include <algorithm>
#include <string>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_spine_anim.h"
#include "core/continue_playing.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_order.h"
#include "core/swap_deck.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/services/log.h"
#include "platform/services/random_service.h"
#include "special/boost.h"
#include "special/spider_visual.h"

using Orvane::Services::Log;

// Read from LevelID at each call, so handlers subscribed once in Start follow the current level.
bool SpiderController::BossLevelNow() const {
    return spiderData.IsBossLevel(GameManager::LevelID);
}

bool SpiderController::IsBossLevel() const {
    return BossLevelNow();
}

void SpiderController::Start() {
    BoardPorts::spiders = this;
    if (visual) visual->SetVisual(false);
    if (!gameBoard) return;
    const Engine::Lifetime life = GetLifetime();
    gameBoard->OnLevelLoaded.Subscribe(life, [this] { Opening(); });
    gameBoard->OnCorrectCardClicked.Subscribe(life, [this](Card& card) {
        if (BossLevelNow()) UpdateCardsAfterMove(card);
    });
    gameBoard->OnLevelLost.Subscribe(life, [this](GameOverType) { LevelEnded(); });
    gameBoard->OnLevelCompleted.Subscribe(life, [this] { LevelEnded(); });
    if (deck) {
        deck->OnCardSwapStarted.Subscribe(life, [this](SwapDeck::SwapType) {
            if (BossLevelNow()) UpdateCardsAfterMove(-1);
        });
        // The stock hands input back when a drawn card lands; a round under way keeps it.
        deck->OnCardSwapAnimComplete.Subscribe(life, [this] {
            if (_isAnimating) GameManager::SetGameState(GameState::Animating);
        });
    }
    if (undoController)
        undoController->SubscribeBoostUsed(life, [this](ItemType) {
            if (BossLevelNow()) UndoUsed();
        });
    if (continuePlaying)
        continuePlaying->OnContinueUsed.Subscribe(life, [this] {
            if (!BossLevelNow()) return;
            // Nothing counts the webs of a lost level down any more: the continue tears them.
            FreeAllWebs();
            if (visual)
                visual->PlayAnimation(SpiderAnimation::Show, false, [this] {
                    if (visual) visual->PlayAnimation(SpiderAnimation::Idle, true);
                });
        });
}

void SpiderController::OnDestroy() {
    _pending.Kill(false);
    // Cleared only if the port still names this controller, so one registered since stays.
    if (BoardPorts::spiders == this) BoardPorts::spiders = nullptr;
}

std::vector<Card*> SpiderController::GetOpenCards() const {
    std::vector<Card*> open;
    CardPool* pool = gameBoard && gameBoard->gameManager ? gameBoard->gameManager->cardPool : nullptr;
    if (!pool) return open;
    const Card* swap = deck ? deck->swapCard : nullptr;
    for (Card* card : pool->ActiveCards) {
        const CardData& d = card->GetCardData();
        // Webbed cards are left out here, so no card gets a second entry in lockedCards.
        if (card != swap && card != lastClickedCard && d.isCardOpen && !d.isLocked && !d.isInStorage)
            open.push_back(card);
    }
    return open;
}

namespace {

// The web shows the moves it still holds its card ("Spiderweb_3"); a torn web is plain again.
void ShowCount(Card& card, int moves) {
    // The text carries the full count while the picture stops at 99: 120 moves give "120" and
    // "Spiderweb_99".
    card.lockText = std::to_string(moves);
    if (card.cardAnimations && card.cardAnimations->spiderwebMesh)
        card.cardAnimations->spiderwebMesh->spriteName =
            moves > 0 ? "Spiderweb_" + std::to_string(std::min(moves, 99)) : "Spiderweb";
}

}  // namespace

void SpiderController::Web(Card& card) {
    card.GetCardData().isLocked = true;
    ShowCount(card, spiderData.lockAmount);
    card.lockTextVisible = true;
    card.PlayAnimation(SpiderwebAnimation::Show);
    lockedCards.emplace_back(&card, spiderData.lockAmount);
}

// Frees the card at once and lets the web's picture go later, when the Hide animation ends. The
// entry in lockedCards is left to the caller, which may be walking that list.
void SpiderController::Tear(Card& card) {
    card.GetCardData().isLocked = false;
    card.lockTextVisible = false;
    ShowCount(card, 0);
    Card* c = &card;
    card.PlayAnimation(SpiderwebAnimation::Hide, [c] {
        // Webbed again meanwhile: the new web stays.
        if (!c->GetCardData().isLocked) c->SetSpiderWeb(false);
    });
}

// Each pick leaves the list, so no card is caught twice, and spinning stops once minCards are
// left. With 5 candidates, minCards 3 and amount 4, two webs are spun and the result is still
// true; with 3 candidates it is false at once.
bool SpiderController::PutSpiderWeb(int amount) {
    std::vector<Card*> candidates = GetOpenCards();
    const int minCards = spiderData.minCards;
    if (candidates.empty() || static_cast<int>(candidates.size()) <= minCards) return false;
    int spun = 0;
    while (spun < amount) {
        const int pick = Orvane::Services::Random::Range(0, static_cast<std::int32_t>(candidates.size()));
        Card* card = candidates[static_cast<std::size_t>(pick)];
        Web(*card);
        candidates.erase(candidates.begin() + pick);
        ++spun;
        const CardData& d = card->GetCardData();
        Log::Info("(spiderweb) choice " + std::to_string(spun) + " = " + std::to_string(d.CardNumber()) +
                  "-" + SuitName(d.Suit()));
        if (candidates.empty() || static_cast<int>(candidates.size()) <= minCards) break;
    }
    return true;
}

void SpiderController::UpdateCardsAfterMove(Card& card) {
    lastClickedCard = &card;
    UpdateCardsAfterMove(-1);
}

void SpiderController::UpdateCardsAfterMove(int step) {
    // Walks backwards, so erasing entry i doesn't move the entries still to be visited.
    for (std::size_t i = lockedCards.size(); i-- > 0;) {
        LockedCardData& entry = lockedCards[i];
        entry.turnsRemaining += step;
        Card& card = *entry.card;
        ShowCount(card, entry.turnsRemaining);
        // A count above lockAmount means the undo went back past the spinning: with lockAmount 3 a
        // new web goes to 4 and is torn, while one already down to 2 returns to 3 and stays.
        if (entry.turnsRemaining <= 0 || (step > 0 && entry.turnsRemaining > spiderData.lockAmount)) {
            Tear(card);
            lockedCards.erase(lockedCards.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Engine::Tween::PunchScale(card.transform(), {0.04f, 0.04f, 0}, 0.5f, 5, 1);
    }
    TryPutSpiderWeb();
}

void SpiderController::TryPutSpiderWeb() {
    // Checked before counting: with lockFrequency 3, three counted moves bring turnsCount to 3,
    // and the next one resets it and starts the round.
    if (turnsCount >= spiderData.lockFrequency) {
        turnsCount = 0;
        Round();
        return;
    }
    if (static_cast<int>(GetOpenCards().size()) <= spiderData.minCards) return;  // not counted
    turnsCount = static_cast<std::uint8_t>(turnsCount + 1);
}

void SpiderController::Round() {
    GameManager::SetGameState(GameState::Animating);
    _isAnimating = true;
    if (visual) visual->PlayAnimation(SpiderAnimation::Action, false, {});
    _pending.Kill(false);
    // RoundDone runs even if too few cards were left to web, otherwise the level would stay in
    // Animating.
    _pending = Engine::Tween::DelayedCall(SpiderwebDelay, GetLifetime(), [this] {
        PutSpiderWeb(spiderData.cardsPerMove);
        RoundDone();
    });
}

void SpiderController::RoundDone() {
    _isAnimating = false;
    // Only a round that still holds the level hands it back: a finished level stays finished.
    if (GameManager::GameState() == GameState::Animating) GameManager::SetGameState(GameState::Playing);
    if (visual) visual->PlayAnimation(SpiderAnimation::Idle, true);
    // The webs may have caught the last fitting cards while the stock is empty.
    if (gameBoard && GameManager::GameState() == GameState::Playing) gameBoard->CanContinuePlaying();
}

void SpiderController::OnBombed(Card& card) {
    if (!BossLevelNow()) return;
    // The entry goes before the countdown, so the bombed card is neither counted down nor torn
    // with an animation.
    for (std::size_t i = lockedCards.size(); i-- > 0;)
        if (lockedCards[i].card == &card) {
            lockedCards.erase(lockedCards.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    card.GetCardData().isLocked = false;
    UpdateCardsAfterMove(-1);
}

void SpiderController::UndoUsed() {
    if (!BossLevelNow()) return;
    // turnsCount is unsigned, so the guard keeps 0 from wrapping to 255.
    if (turnsCount > 0) turnsCount = static_cast<std::uint8_t>(turnsCount - 1);
    UpdateCardsAfterMove(+1);
}

// With a visual, the steps are chained by callbacks: Show takes 0.6 seconds, the delay 0.7 and
// Action 0.9, so the webs appear after about 1.3 seconds and play begins after about 2.2. Without
// one, everything happens within this call.
void SpiderController::Opening() {
    if (!BossLevelNow()) {
        if (visual) visual->SetVisual(false);
        return;
    }
    ResetSpider();
    // A resumed level starts without webs: clear what a saved board might carry.
    FreeAllWebs();
    _opening = true;
    GameManager::SetGameState(GameState::Animating);
    if (!visual) {
        PutSpiderWeb(spiderData.cardsOnStart);
        _opening = false;
        GameManager::SetGameState(GameState::Playing);
        OnBossLevelStarted.Raise();
        return;
    }
    visual->SetVisual(true);
    visual->PlayAnimation(SpiderAnimation::Show, false, [this] {
        _pending = Engine::Tween::DelayedCall(SpiderwebDelay, GetLifetime(), [this] {
            PutSpiderWeb(spiderData.cardsOnStart);
            visual->PlayAnimation(SpiderAnimation::Action, false, [this] {
                _opening = false;
                GameManager::SetGameState(GameState::Playing);
                OnBossLevelStarted.Raise();
                visual->PlayAnimation(SpiderAnimation::Idle, true);
                if (gameBoard) gameBoard->CanContinuePlaying();
            });
        });
    });
}

void SpiderController::LevelEnded() {
    if (!BossLevelNow()) return;
    // A round still waiting to spin is called off.
    _pending.Kill(false);
    _isAnimating = false;
    _opening = false;
    ResetSpider();
    if (visual) visual->SetVisual(false);
}

// Drops the entries without touching their cards, whose isLocked flag stays set; FreeAllWebs can
// still find those cards through the pool.
void SpiderController::ResetSpider() {
    turnsCount = 0;
    lockedCards.clear();
    lastClickedCard = nullptr;
    if (visual) visual->ResetVisual();
}

// Goes over the list first, then over the active cards for webs without an entry. The second pass
// is what frees the cards on a continue, because LevelEnded has already emptied lockedCards when
// the level was lost. Cards torn in the first pass are no longer locked, so they aren't torn
// again.
void SpiderController::FreeAllWebs() {
    for (const LockedCardData& entry : lockedCards) Tear(*entry.card);
    lockedCards.clear();
    CardPool* pool = gameBoard && gameBoard->gameManager ? gameBoard->gameManager->cardPool : nullptr;
    if (!pool) return;
    for (Card* card : pool->ActiveCards)
        if (card->GetCardData().isLocked) Tear(*card);
}
