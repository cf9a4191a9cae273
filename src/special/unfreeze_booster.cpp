/*
 * Runs a two-step booster: first a choice among the open frozen cards, then payment and the thaw.
 * UseBoost leads to Arm, which fills cards, raises them above the veil and sets the game to Idle.
 * From there Cancel ends the choice, or CardClicked disarms, pays and thaws. Arm and Disarm keep
 * wasClicked_, the veil and the cards' layers in step.
 */
#include "special/unfreeze_booster.h"

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/level_flow_ports.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/tap_target.h"
#include "platform/services/localization.h"
#include "platform/services/log.h"
#include "progression/notification_box.h"
#include "special/ice_look.h"

using Orvane::Services::Log;

void UnfreezeBooster::Start() {
    UpdatePriceUI();
    if (underlay) {
        underlay->SetActive(false);
        if (auto* veil = underlay->GetComponent<Engine::TapTarget>())
            veil->onTapReleased.Subscribe(GetLifetime(), [this] { Cancel(); });
    }
    Engine::InputSystem::Get().onBack.Subscribe(GetLifetime(), [this] { Cancel(); });
}

std::vector<Card*> UnfreezeBooster::OpenFrozenCards() const {
    std::vector<Card*> found;
    if (!cardPool) return found;
    // Without a deck this is null and no card is left out.
    const Card* swap = deck ? deck->swapCard : nullptr;
    for (Card* card : cardPool->ActiveCards) {
        const CardData& d = card->GetCardData();
        if (card != swap && d.isCardOpen && d.isFrozen) found.push_back(card);
    }
    return found;
}

// The armed test has to come first: Arm sets the state to Idle, so the Playing test would swallow
// the second press.
void UnfreezeBooster::UseBoost() {
    // The button again leaves the armed state.
    if (wasClicked_) {
        Cancel();
        return;
    }
    // In a deal, a flight, under a dialog or after the level ended the booster has nothing to do.
    if (GameManager::GameState() != GameState::Playing) return;
    Arm();
}

void UnfreezeBooster::Arm() {
    cards = OpenFrozenCards();
    if (cards.empty()) {
        if (notification) notification->Show(Orvane::Services::Localization::Get(NoFrozenTerm), true);
        return;
    }
    OnBoosterClickedInvoke();
    wasClicked_ = true;
    GameManager::SetGameState(GameState::Idle);
    Log::Info("wasClicked = true;");
    if (underlay) underlay->SetActive(true);
    for (Card* card : cards) card->SetSortingLayer(SpriteLayers::UIOverlay);
}

// Leaves the game state to the callers. The layers are reset before cards is cleared, as the list
// is the only record of what was raised.
void UnfreezeBooster::Disarm() {
    wasClicked_ = false;
    for (Card* card : cards) card->SetSortingLayer(SpriteLayers::Card);
    cards.clear();
    if (underlay) underlay->SetActive(false);
}

// The back key calls this at any time, so without the guard it would force Playing during a deal
// or a dialog.
void UnfreezeBooster::Cancel() {
    if (!wasClicked_) return;
    Disarm();
    GameManager::SetGameState(GameState::Playing);
}

bool UnfreezeBooster::CardClicked(Card& card) {
    const CardData& d = card.GetCardData();
    // An unsuitable card costs nothing and leaves the booster armed.
    if (!d.isFrozen || !d.isCardOpen) {
        Log::Info(NotFrozenLine);
        return false;
    }
    GameManager::SetGameState(GameState::Playing);
    Log::Info("CardClicked");
    // Comes before Pay, whose callback may arm again; disarming afterwards would undo that.
    Disarm();
    Card* target = &card;
    // Without coins the offer opens; coins got there arm the booster again, so the player picks
    // the card anew on the board as it is then.
    const auto paid = Pay([this] {
        GameManager::SetGameState(GameState::Playing);
        Arm();
    });
    // The card stays frozen when nothing was paid.
    if (!paid) return false;
    Thaw(*target);
    OnBoostUsedInvoke(*paid);
    OnBoostUsedOnCardInvoke(*target);
    return true;
}

void UnfreezeBooster::Thaw(Card& card) {
    card.GetCardData().isFrozen = false;
    if (iceLook)
        iceLook->Melt(card);
    else
        card.SetIceVisible(false);
    BoardPorts::PlaySFX(thawSound);
}
