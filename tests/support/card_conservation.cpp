/*
 * Checks that the table holds each of the 52 suit and rank values exactly once and describes the
 * first breach found. Card objects are first filed under the list that holds them; then their
 * values are counted together with the bare values of the supply. The second pass walks the map
 * built by the first, so a card object listed twice is reported as such before values are
 * compared.
 */
#include "support/card_conservation.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"

namespace Harness {
namespace {

constexpr int Suits = 4;
constexpr int Ranks = 13;

bool IsValue(CardStats s) {
    const int suit = static_cast<int>(s.suit);
    return suit >= 0 && suit < Suits && s.cardNumber >= 1 && s.cardNumber <= Ranks;
}

// Indexes the table by suit number, so the suit must lie in 0 to 3; count tests this with IsValue
// first.
std::string Name(CardStats s) {
    static const char* suits[] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    return std::to_string(s.cardNumber) + " " + suits[static_cast<int>(s.suit)];
}

// A card object's value when it carries one (a blank board card and a joker carry none).
std::optional<CardStats> ValueOf(const Card& card) {
    const CardData& d = card.GetCardData();
    if (!d.isCardActive || d.Suit() == Suit::Joker) return std::nullopt;
    return d.cardStats;
}

}  // namespace

std::optional<std::string> CardConservationFault(const CardPool& pool, const SwapDeck& deck,
                                                 const StorageCard* storage) {
    std::map<const Card*, std::string> listed;
    auto list = [&](const std::vector<Card*>& cards, const char* where) -> std::optional<std::string> {
        for (const Card* card : cards) {
            // On a repeat, emplace keeps the old entry, so the message can name both places.
            auto [it, fresh] = listed.emplace(card, where);
            if (!fresh)
                return "card " + std::to_string(card->GetCardData().cardID) + " is listed " + it->second +
                       " and " + where;
        }
        return std::nullopt;
    };
    if (auto fault = list(pool.ActiveCards, "in play")) return fault;
    if (auto fault = list(pool.DespawnedCards, "among the played cards")) return fault;
    // A swap card without a value, such as a joker, may stand outside both lists.
    if (deck.swapCard && !listed.contains(deck.swapCard) && ValueOf(*deck.swapCard))
        return "the swap card " + Name(*ValueOf(*deck.swapCard)) + " is in no list";
    // A null storage or an empty slot skips this test. The stored card gets its count through the
    // played list, not here.
    if (const CardData* slot = storage ? storage->GetStorageCardData() : nullptr) {
        const Card* stored = storage->storageCard;
        auto it = listed.find(stored);
        if (it == listed.end() || it->second != std::string("among the played cards"))
            return "the stored card " + std::to_string(slot->cardID) + " is not among the played cards";
    }

    std::array<int, Suits * Ranks> seen{};
    std::array<std::string, Suits * Ranks> where{};
    auto count = [&](CardStats s, const std::string& place) -> std::optional<std::string> {
        if (!IsValue(s))
            return "a value out of the deck (suit " + std::to_string(static_cast<int>(s.suit)) + ", number " +
                   std::to_string(s.cardNumber) + ") " + place;
        // Suit 3 with number 12 gives 3 * 13 + 11 = 50.
        const int i = static_cast<int>(s.suit) * Ranks + (s.cardNumber - 1);
        if (seen[i]++ > 0) return Name(s) + " is both " + where[i] + " and " + place;
        where[i] = place;
        return std::nullopt;
    };
    for (CardStats s : pool.InactiveCardsStats)
        if (auto fault = count(s, "in the supply")) return fault;
    // The map is ordered by address, so which of two clashing cards is named first can vary
    // between runs.
    for (const auto& [card, place] : listed)
        if (auto value = ValueOf(*card))
            if (auto fault =
                    count(*value, place + " (card " + std::to_string(card->GetCardData().cardID) + ")"))
                return fault;
    // Doubles have already returned, so only gaps remain; slot 50 turns back into suit 3, number
    // 12.
    for (int i = 0; i < Suits * Ranks; ++i)
        if (seen[i] == 0) return Name({static_cast<Suit>(i / Ranks), i % Ranks + 1}) + " is nowhere";
    return std::nullopt;
}

}  // namespace Harness
