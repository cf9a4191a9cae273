#include "special/frozen_card_rule.h"

#include "core/board_ports.h"
#include "core/card.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/swap_deck.h"
#include "special/ice_look.h"

TapVerdict FrozenCardRule::JudgeTap(const Card& card, bool fits) const {
    if (!card.GetCardData().isFrozen) return TapVerdict::Pass();
    return fits ? TapVerdict::Take() : TapVerdict::Refuse(NoFitLine);
}

void FrozenCardRule::TakeTap(Card& card) {
    BoardPorts::PlaySFX("freeze1");
    GameManager::SetGameState(GameState::Animating);
    SwapDeck* deck = gameBoard ? gameBoard->deck : nullptr;
    const bool stockHadCards = deck && deck->swapsRemaining > 0;
    Card* c = &card;
    auto thawed = [this, c, stockHadCards, life = GetLifetime()] {
        if (life.Alive()) Thawed(*c, stockHadCards);
    };
    if (look && deck)
        look->Thaw(card, deck->transform().position(), std::move(thawed));
    else
        thawed();
}

void FrozenCardRule::OnCardShown(Card& card, CardShown how) {
    if (card.GetCardData().isFrozen && look) look->FormIce(card, how);
}

void FrozenCardRule::Thawed(Card& card, bool stockHadCards) {
    // The thaw and its draw are one write, also when the stock had nothing to draw.
    RecordAction action = BoardPorts::Action();
    card.GetCardData().isFrozen = false;
    GameManager::SetGameState(GameState::Playing);
    if (gameBoard && gameBoard->gameManager) gameBoard->gameManager->SaveLevel();
    if (!gameBoard || !gameBoard->deck) return;
    SwapDeck& deck = *gameBoard->deck;
    if (stockHadCards) deck.Swap(true, SwapDeck::SwapType::Freeze);
    // After drawing the stock's last card the landing checks for a loss; checking now too
    // would report the same loss twice.
    if (stockHadCards && deck.swapsRemaining == 0) return;
    gameBoard->CanContinuePlaying();
}
