#include "core/level_checks.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

const char* ColorName(KeyLockColor c) {
    switch (c) {
        case KeyLockColor::NoColor:
            return "colourless";
        case KeyLockColor::Red:
            return "Red";
        case KeyLockColor::Green:
            return "Green";
        case KeyLockColor::Blue:
            return "Blue";
    }
    return "?";
}

std::string IdList(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += i + 1 == ids.size() ? " and " : ", ";
        text += std::to_string(ids[i]);
    }
    return text;
}

bool IsJoker(const CardData& card) {
    return card.Suit() == Suit::Joker;
}

class LevelChecker {
public:
    LevelChecker(const LevelDefinition& level, int index) : level_(level), index_(index) {
        for (const CardData& card : level.cards) ids_.insert(card.cardID);
    }

    std::vector<LevelProblem> Run() {
        CheckSize();
        CheckIds();
        CheckCovering();
        CheckFixedValues();
        CheckSwaps();
        CheckKeysAndLocks();
        return std::move(problems_);
    }

private:
    void Add(int cardID, std::string text) { problems_.push_back({index_, cardID, std::move(text)}); }

    void CheckSize() {
        if (level_.cards.size() > LevelDefinition::MaxCards)
            Add(-1, std::to_string(level_.cards.size()) + " cards, at most " +
                        std::to_string(LevelDefinition::MaxCards) + " fit a deck");
    }

    void CheckIds() {
        std::map<std::int32_t, int> seen;
        for (const CardData& card : level_.cards)
            if (++seen[card.cardID] == 2) Add(card.cardID, "card id used more than once");
    }

    void CheckCovering() {
        std::map<std::int32_t, std::vector<std::int32_t>> coveredBy;
        for (const CardData& card : level_.cards) {
            for (std::int32_t below : card.bottomCardsIdList) {
                if (below == card.cardID) {
                    Add(card.cardID, "lists itself among the cards it covers");
                } else if (!ids_.count(below)) {
                    Add(card.cardID, "covers card " + std::to_string(below) + ", which is not in the level");
                } else {
                    if (below > card.cardID)
                        Add(card.cardID,
                            "covers card " + std::to_string(below) +
                                ", which has a higher id: it would be drawn under the card it covers");
                    coveredBy[below].push_back(card.cardID);
                }
            }
        }
        for (const CardData& card : level_.cards) {
            auto it = coveredBy.find(card.cardID);
            const bool covered = it != coveredBy.end();
            if (card.isCardOpen && covered)
                Add(card.cardID, "is open, but card" + std::string(it->second.size() > 1 ? "s " : " ") +
                                     IdList(it->second) + (it->second.size() > 1 ? " cover" : " covers") +
                                     " it");
            else if (!card.isCardOpen && !covered)
                Add(card.cardID, "is closed, but no card covers it");
        }
    }

    void CheckFixedValues() {
        std::map<std::pair<int, int>, std::int32_t> fixedBy;
        for (const CardData& card : level_.cards) {
            if (!card.isCardActive || IsJoker(card)) continue;
            const auto key = std::make_pair(static_cast<int>(card.Suit()), card.CardNumber());
            auto [it, inserted] = fixedBy.emplace(key, card.cardID);
            if (!inserted)
                Add(card.cardID, "fixes " + CardValueName(card.cardStats) + ", which card " +
                                     std::to_string(it->second) + " fixes already");
        }
        const CardStats start = level_.startSwapCard;
        if (start.cardNumber == 0 || start.suit == Suit::Joker) return;
        auto it = fixedBy.find({static_cast<int>(start.suit), start.cardNumber});
        if (it != fixedBy.end())
            Add(it->second, "fixes " + CardValueName(start) + ", which the level's startSwapCard needs");
    }

    void CheckSwaps() {
        const auto valued = std::count_if(level_.cards.begin(), level_.cards.end(),
                                          [](const CardData& c) { return !(c.isCardActive && IsJoker(c)); });
        const auto left = 52 - static_cast<int>(valued);
        if (level_.swapsRemaining > left)
            Add(-1, "swapsRemaining " + std::to_string(level_.swapsRemaining) + " is more than the " +
                        std::to_string(std::max(left, 0)) + " cards left after the board's " +
                        std::to_string(valued));
    }

    void CheckKeysAndLocks() {
        std::set<KeyLockColor> keys, locks;
        for (const CardData& card : level_.cards) {
            if (card.lockStatus == CardLockStatus::Key) keys.insert(card.keyLockColor);
            if (card.lockStatus == CardLockStatus::Lock) locks.insert(card.keyLockColor);
        }
        for (const CardData& card : level_.cards) {
            const std::string colour = ColorName(card.keyLockColor);
            if (card.lockStatus == CardLockStatus::Key && !locks.count(card.keyLockColor))
                Add(card.cardID, "carries a " + colour + " key, but no card has a " + colour + " lock");
            if (card.lockStatus == CardLockStatus::Lock && !keys.count(card.keyLockColor))
                Add(card.cardID, "has a " + colour + " lock, but no card carries a " + colour + " key");
        }
    }

    const LevelDefinition& level_;
    int index_;
    std::set<std::int32_t> ids_;
    std::vector<LevelProblem> problems_;
};

}  // namespace

std::string CardValueName(CardStats stats) {
    if (stats.suit == Suit::Joker) return "a Joker";
    static const char* const names[] = {"?", "Ace", "2", "3",  "4",    "5",     "6",
                                        "7", "8",   "9", "10", "Jack", "Queen", "King"};
    const char* number = stats.cardNumber >= 1 && stats.cardNumber <= 13 ? names[stats.cardNumber] : "?";
    return std::string("the ") + number + " of " + SuitName(stats.suit);
}

std::vector<LevelProblem> CheckLevel(const LevelDefinition& level, int levelIndex) {
    return LevelChecker(level, levelIndex).Run();
}
