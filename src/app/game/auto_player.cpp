/*
 * Plays by tapping: after each pause it picks a card with `BestPlay`, or taps the deck if no card
 * fits and swaps remain. With neither possible it sets `movesLeft` to zero and stops.
 */
#include "app/game/auto_player.h"

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/rank_rule.h"
#include "core/swap_deck.h"
#include "platform/engine/input_system.h"
#include "platform/engine/time.h"
#include "scenes/game_scene.h"

Card* AutoPlayer::BestPlay() const {
    const Card* swap = scene->deck->swapCard;
    if (!swap) return nullptr;
    Card* best = nullptr;
    size_t bestUncovers = 0;
    for (Card* c : scene->cardPool->ActiveCards) {
        const CardData& d = c->GetCardData();
        if (c == swap || !d.isCardOpen || !c->Interectable() || !c->gameObject().activeInHierarchy()) continue;
        // A joker as the swap card takes any card, so the rank rule is asked only for other suits.
        const bool fits = swap->GetCardData().Suit() == Suit::Joker || RankRule::IsMoveValid(*c, *swap);
        if (!fits) continue;
        size_t uncovers = 0;
        // A card below counts only if this one is the last on top of it. Covering two cards, one
        // of them also under another card, scores 1.
        for (Card* below : c->bottomCards) uncovers += below->topCards.size() == 1;
        // The strict comparison keeps the earlier card on a tie.
        if (!best || uncovers > bestUncovers) best = c, bestUncovers = uncovers;
    }
    return best;
}

void AutoPlayer::Update() {
    if (!scene || movesLeft <= 0 || GameManager::GameState() != GameState::Playing) {
        waited_ = 0;
        return;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < pause) return;
    waited_ = 0;
    auto& input = Engine::InputSystem::Get();
    if (Card* c = BestPlay()) {
        input.TapObject(c->gameObject());
    } else if (scene->deck->swapsRemaining > 0) {
        input.TapObject(scene->deck->gameObject());
    } else {
        movesLeft = 0;
        return;
    }
    --movesLeft;
}
