/*
 * Keeps the lock state of the cards and has the overlays follow it. When a key is played or
 * bombed, UseKey opens the locks of its colour; for a played key the ids of the opened cards go
 * into the move, and OnUndone closes exactly those. Only lockStatus changes along the way:
 * keyLockColor stays on the card, so an overlay can be put back in the right colour.
 */
#include "special/key_lock_manager.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/game_move.h"
#include "core/level_order.h"
#include "core/swap_deck.h"
#include "platform/services/log.h"
#include "special/card_key_lock_controller.h"

using Orvane::Services::Log;

namespace {

std::string ColorName(KeyLockColor color) {
    return CardKeyLockController::skinsDict().at(color);
}

CardKeyLockController Overlays(Card& card) {
    return CardKeyLockController(card.cardAnimations);
}

// The level's hasKeys flag governs just the overlays and sound at load. Taps, keys and undo go by
// the card data alone.
bool LevelHasKeys() {
    const auto& levels = LevelOrder::LevelsArray();
    const std::int32_t id = GameManager::LevelID;
    return id >= 0 && id < static_cast<std::int32_t>(levels.size()) && levels[id].hasKeys;
}

}  // namespace

void KeyLockManager::Start() {
    if (gameBoard) gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { OnLevelLoaded(); });
}

// The swap card is active in the pool but is not on the board, so it is left out. The result is a
// separate list, so callers can change cards without walking the pool's own list. Without a pool
// it is empty.
std::vector<Card*> KeyLockManager::BoardCards() const {
    std::vector<Card*> cards;
    CardPool* pool = gameBoard && gameBoard->gameManager ? gameBoard->gameManager->cardPool : nullptr;
    if (!pool) return cards;
    const Card* swap = gameBoard->deck ? gameBoard->deck->swapCard : nullptr;
    for (Card* card : pool->ActiveCards)
        if (card != swap) cards.push_back(card);
    return cards;
}

bool KeyLockManager::MayTap(const Card& card) const {
    return card.GetCardData().lockStatus != CardLockStatus::Lock;
}

// Cards already unlocked in a resumed level get no overlay. The lock sound plays once, however
// many locks are shown.
void KeyLockManager::OnLevelLoaded() {
    // Dealt or resumed: the level's keys and locks get their overlays.
    if (!LevelHasKeys()) return;
    Log::Info("placing keys, " + std::to_string(GameManager::LevelID));
    bool lockShown = false;
    for (Card* card : BoardCards()) {
        const CardData& d = card->GetCardData();
        if (d.lockStatus == CardLockStatus::Key) Overlays(*card).PutKey(d);
        if (d.lockStatus == CardLockStatus::Lock) {
            Overlays(*card).LockCard(d);
            lockShown = true;
        }
    }
    if (lockShown) BoardPorts::PlaySFX(lockSound);
}

void KeyLockManager::OnPlayed(Card& card, GameMove& move) {
    const CardData& d = card.GetCardData();
    // Also covers a former padlock, whose colour remains after it was opened. For a key the
    // overlay is hidden before UseKey, so the opening animation is not seen on a played key.
    if (d.keyLockColor != KeyLockColor::NoColor) Overlays(card).HideOverlays();
    if (d.lockStatus != CardLockStatus::Key) return;
    // What the undo needs to give the key back.
    move.lockStatus = CardLockStatus::Key;
    move.lockColor = d.keyLockColor;
    move.openedLocks = UseKey(card);
}

// A bombed key opens its locks as a played one does, but there is no move to write to, so the
// opened ids are dropped.
void KeyLockManager::OnBombed(Card& card) {
    if (card.GetCardData().lockStatus == CardLockStatus::Key) UseKey(card);
}

std::vector<std::int32_t> KeyLockManager::UseKey(Card& card) {
    CardData& d = card.GetCardData();
    std::vector<std::int32_t> opened = Unlock(d.keyLockColor);
    Overlays(card).UnlockVisualKey();
    d.lockStatus = CardLockStatus::Unlocked;
    BoardPorts::PlaySFX(keySound);
    return opened;
}

// Takes only cards that are still locked. With a red lock on card 3, a blue lock on card 4 and an
// already opened red one on card 5, a red key returns just 3, and its undo locks just card 3
// again.
std::vector<std::int32_t> KeyLockManager::Unlock(KeyLockColor lockType) {
    Log::Info("unlocking all " + ColorName(lockType) + " locks");
    std::vector<std::int32_t> opened;
    for (Card* card : BoardCards()) {
        CardData& d = card->GetCardData();
        if (d.lockStatus != CardLockStatus::Lock || d.keyLockColor != lockType) continue;
        d.lockStatus = CardLockStatus::Unlocked;
        opened.push_back(d.cardID);
        Overlays(*card).UnlockVisualLock();
        // An open card without a value gets it now.
        if (d.isCardOpen) card->OpenCard(false);
    }
    return opened;
}

void KeyLockManager::OnUndone(const GameMove& move) {
    // OnPlayed writes Key into a move only when a key was played, so other moves end here.
    if (move.lockStatus != CardLockStatus::Key || !move.NewCard) return;
    Card& keyCard = *move.NewCard;
    const std::int32_t keyID = keyCard.GetCardData().cardID;
    // Exactly the locks this key opened close again: other keys of its colour stay keys, and
    // locks an earlier key opened stay open.
    const auto& opened = move.openedLocks;
    for (Card* card : BoardCards()) {
        CardData& d = card->GetCardData();
        if (d.cardID == keyID || std::find(opened.begin(), opened.end(), d.cardID) == opened.end()) continue;
        d.lockStatus = CardLockStatus::Lock;
        Overlays(*card).LockCard(d);
        Log::Info("locking all " + ColorName(move.lockColor) + " locks");
    }
    // UseKey had set the card to Unlocked. Without this line, playing it a second time would open
    // nothing.
    keyCard.GetCardData().lockStatus = CardLockStatus::Key;
    Overlays(keyCard).PutKey(keyCard.GetCardData());
}
