/*
 * Looks for contradictions in level data and collects every finding as text instead of stopping at
 * the first. CheckLevel creates a LevelChecker for one level, which gathers the card ids, runs its
 * checks in turn and hands over its list. CheckPackData covers data that refers to levels from
 * outside: boss level numbers, web settings and goals with their gift cards. The input is only
 * read, and an empty list means that none of these checks objected.
 */
#include "core/level_checks.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Joins ids as a phrase: {3, 5, 8} becomes "3, 5 and 8", a single id stands alone and an empty
// list gives an empty text.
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

// Keeps a reference to the level, so the level must outlive it. Meant for a single Run, which
// moves the collected problems out.
class LevelChecker {
public:
    LevelChecker(const LevelDefinition& level, int index) : level_(level), index_(index) {
        // Gathered up front so that the covering check can recognise an id that appears later in
        // the card list.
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
    // A card id of -1 marks a problem of the level as a whole, not of one card.
    void Add(int cardID, std::string text) { problems_.push_back({index_, cardID, std::move(text)}); }

    void CheckSize() {
        if (level_.cards.size() > LevelDefinition::MaxCards)
            Add(-1, std::to_string(level_.cards.size()) + " cards, at most " +
                        std::to_string(LevelDefinition::MaxCards) + " fit a deck");
    }

    void CheckIds() {
        std::map<std::int32_t, int> seen;
        // Comparing with exactly 2 reports a repeated id once, however often it occurs: three
        // cards with id 7 give one problem.
        for (const CardData& card : level_.cards)
            if (++seen[card.cardID] == 2) Add(card.cardID, "card id used more than once");
    }

    // Cards list what lies below them, so the first loop turns this round into a map from each
    // card to those covering it. The second loop uses the map to test the rule that a card is open
    // exactly when nothing covers it.
    void CheckCovering() {
        std::map<std::int32_t, std::vector<std::int32_t>> coveredBy;
        for (const CardData& card : level_.cards) {
            for (std::int32_t below : card.bottomCardsIdList) {
                if (below == card.cardID) {
                    Add(card.cardID, "lists itself among the cards it covers");
                } else if (!ids_.count(below)) {
                    Add(card.cardID, "covers card " + std::to_string(below) + ", which is not in the level");
                } else {
                    // Reported, but still entered in the map below: the card is covered all the
                    // same. A card listing itself or an unknown id is not entered, so it does not
                    // count as covering anything.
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

    // A deck has one card of each suit and rank, so two active cards must not fix the same one.
    // Inactive cards and Jokers claim no place in it.
    void CheckFixedValues() {
        std::map<std::pair<int, int>, std::int32_t> fixedBy;
        for (const CardData& card : level_.cards) {
            if (!card.isCardActive || IsJoker(card)) continue;
            const auto key = std::make_pair(static_cast<int>(card.Suit()), card.CardNumber());
            // The entry keeps the first card found, so a second and a third duplicate both name
            // that first card.
            auto [it, inserted] = fixedBy.emplace(key, card.cardID);
            if (!inserted)
                Add(card.cardID, "fixes " + CardValueName(card.cardStats) + ", which card " +
                                     std::to_string(it->second) + " fixes already");
        }
        const CardStats start = level_.startSwapCard;
        // A number of 0 or a Joker claims no particular deck card, so there is nothing to compare.
        if (start.cardNumber == 0 || start.suit == Suit::Joker) return;
        auto it = fixedBy.find({static_cast<int>(start.suit), start.cardNumber});
        if (it != fixedBy.end())
            Add(it->second, "fixes " + CardValueName(start) + ", which the level's startSwapCard needs");
    }

    void CheckSwaps() {
        // Counts the cards that use up one of the 52: all except active Jokers.
        const auto valued = std::count_if(level_.cards.begin(), level_.cards.end(),
                                          [](const CardData& c) { return !(c.isCardActive && IsJoker(c)); });
        // With 30 such cards 22 are left, so 25 swaps are reported. With 55 the result is -3, and
        // even 0 swaps are too many; the message then shows 0 instead of the negative number.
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
        // Keys and locks without a colour count here as well, since NoColor is entered in the sets
        // like any other value.
        const bool any = !keys.empty() || !locks.empty();
        if (any && !level_.hasKeys) Add(-1, "has keys or locks, but its hasKeys is false");
        if (!any && level_.hasKeys) Add(-1, "hasKeys is true, but no card carries a key or a lock");
        // Colourless keys and locks are reported here and skipped in the last loop, so they do not
        // also get a message about a missing partner.
        for (const CardData& card : level_.cards) {
            if (card.lockStatus == CardLockStatus::Unlocked || card.keyLockColor != KeyLockColor::NoColor)
                continue;
            Add(card.cardID, card.lockStatus == CardLockStatus::Key
                                 ? "carries a key without a colour (NoColor)"
                                 : "has a lock without a colour (NoColor)");
        }
        CheckKeysReachable();
        for (const CardData& card : level_.cards) {
            if (card.keyLockColor == KeyLockColor::NoColor) continue;
            const std::string colour = KeyLockColorName(card.keyLockColor);
            if (card.lockStatus == CardLockStatus::Key && !locks.count(card.keyLockColor))
                Add(card.cardID, "carries a " + colour + " key, but no card has a " + colour + " lock");
            if (card.lockStatus == CardLockStatus::Lock && !keys.count(card.keyLockColor))
                Add(card.cardID, "has a " + colour + " lock, but no card carries a " + colour + " key");
        }
    }

    // Plays every card that lies free and unlocked, in any order (the rank rule aside), using the
    // keys it reaches; a key left over lies under its own lock or a cycle of colours.
    void CheckKeysReachable() {
        std::set<std::int32_t> gone;
        std::set<KeyLockColor> opened;
        // Free means that no remaining card lists this one below it. The card itself is passed
        // over, so one that lists itself does not block its own removal.
        auto isFree = [&](const CardData& card) {
            for (const CardData& other : level_.cards) {
                if (gone.count(other.cardID) || other.cardID == card.cardID) continue;
                const auto& below = other.bottomCardsIdList;
                if (std::find(below.begin(), below.end(), card.cardID) != below.end()) return false;
            }
            return true;
        };
        // Repeats until a whole pass removes nothing; each successful pass takes at least one id
        // away, so it ends. Suppose card 2 has the red key under card 5 with a blue lock, and card
        // 7 has the blue key. In that order, pass one removes 7, pass two 5, pass three 2, and
        // pass four changes nothing.
        for (bool progress = true; progress;) {
            progress = false;
            for (const CardData& card : level_.cards) {
                if (gone.count(card.cardID) || !isFree(card)) continue;
                // Opening a colour is lasting: one key serves every lock of its colour.
                if (card.lockStatus == CardLockStatus::Lock && !opened.count(card.keyLockColor)) continue;
                gone.insert(card.cardID);
                if (card.lockStatus == CardLockStatus::Key) opened.insert(card.keyLockColor);
                progress = true;
            }
        }
        for (const CardData& card : level_.cards)
            if (card.lockStatus == CardLockStatus::Key && card.keyLockColor != KeyLockColor::NoColor &&
                !gone.count(card.cardID))
                Add(card.cardID, std::string("carries a ") + KeyLockColorName(card.keyLockColor) +
                                     " key that no play can reach: locks it cannot open hold it");
    }

    const LevelDefinition& level_;
    int index_;
    std::set<std::int32_t> ids_;
    std::vector<LevelProblem> problems_;
};

}  // namespace

std::string CardValueName(CardStats stats) {
    if (stats.suit == Suit::Joker) return "a Joker";
    // The rank is the index, so slot 0 is only a filler: 1 gives Ace, 12 gives Queen, and a number
    // outside 1 to 13 gives "?".
    static const char* const names[] = {"?", "Ace", "2", "3",  "4",    "5",     "6",
                                        "7", "8",   "9", "10", "Jack", "Queen", "King"};
    const char* number = stats.cardNumber >= 1 && stats.cardNumber <= 13 ? names[stats.cardNumber] : "?";
    return std::string("the ") + number + " of " + SuitName(stats.suit);
}

std::vector<LevelProblem> CheckLevel(const LevelDefinition& level, int levelIndex) {
    return LevelChecker(level, levelIndex).Run();
}

namespace {

void CheckSpiders(const std::vector<LevelDefinition>& levels, const SpiderData& d,
                  std::vector<PackProblem>& out) {
    const std::string at = "spiderData.";
    // Levels are counted from 0, so in a pack of 10 the number 10 is already outside. The message
    // names the position in bossLevels, to make the entry easy to find.
    for (std::size_t i = 0; i < d.bossLevels.size(); ++i)
        if (d.bossLevels[i] < 0 || d.bossLevels[i] >= static_cast<std::int32_t>(levels.size()))
            out.push_back({at + "bossLevels[" + std::to_string(i) + "]",
                           "level " + std::to_string(d.bossLevels[i]) + " is not in the pack"});
    if (d.lockFrequency > 255)
        out.push_back(
            {at + "lockFrequency",
             std::to_string(d.lockFrequency) + " is above 255, the most moves the round counter can count"});
    if (d.lockAmount < 1) out.push_back({at + "lockAmount", "a web must hold its card at least 1 move"});
}

void CheckGoal(const std::vector<LevelDefinition>& levels, const LevelGoal& g, const std::string& at,
               std::vector<PackProblem>& out) {
    // Ends the check at once, because what follows uses this number as an index into the levels.
    if (g.levelTrigger < 0 || g.levelTrigger >= static_cast<std::int32_t>(levels.size())) {
        out.push_back(
            {at + ".levelTrigger", "level " + std::to_string(g.levelTrigger) + " is not in the pack"});
        return;
    }
    const LevelDefinition& level = levels[static_cast<std::size_t>(g.levelTrigger)];
    if (g.countTrigger < 1) out.push_back({at + ".countTrigger", "a goal needs a count of at least 1"});
    // Collecting cards concerns ranks only, so this branch returns before the gift checks, which
    // apply to the other goal types.
    if (g.goalType == GoalType::CollectCards) {
        if (g.cardNumber < 1 || g.cardNumber > 13)
            out.push_back({at + ".cardNumber", "must be a rank 1..13"});
        // A deck holds four cards of each rank.
        if (g.countTrigger > 4)
            out.push_back({at + ".countTrigger",
                           std::to_string(g.countTrigger) + " cards of one rank: a deck holds only 4"});
        return;
    }
    auto has = [&level](std::int32_t id) {
        return std::any_of(level.cards.begin(), level.cards.end(),
                           [id](const CardData& c) { return c.cardID == id; });
    };
    for (std::size_t i = 0; i < g.giftCardIDs.size(); ++i) {
        const IntPair& pair = g.giftCardIDs[i];
        // Both ids are looked up separately, so one pair can give two problems, and a third if the
        // ids are equal.
        for (std::int32_t id : {pair.First, pair.Second})
            if (!has(id))
                out.push_back(
                    {at + ".giftCardIDs[" + std::to_string(i) + "]",
                     "card " + std::to_string(id) + " is not in level " + std::to_string(g.levelTrigger)});
        if (pair.First == pair.Second)
            out.push_back(
                {at + ".giftCardIDs[" + std::to_string(i) + "]", "a gift lies under two different cards"});
    }
    // Each gift counts its two covering cards.
    const auto reachable = static_cast<std::int32_t>(2 * g.giftCardIDs.size());
    // Three gifts allow a count of up to 6, so 7 is reported. Without gifts the limit is 0 and a
    // count of 1 is already too high.
    if (g.countTrigger > reachable)
        out.push_back({at + ".countTrigger", std::to_string(g.countTrigger) + " covering cards, but its " +
                                                 std::to_string(g.giftCardIDs.size()) + " gifts have only " +
                                                 std::to_string(reachable)});
}

}  // namespace

// Spider data is optional and null skips its checks. Each goal gets its path as a prefix, so a
// finding reads, for example, goalData.levelGoals[2].countTrigger.
std::vector<PackProblem> CheckPackData(const std::vector<LevelDefinition>& levels, const SpiderData* spiders,
                                       const LevelGoalData& goals) {
    std::vector<PackProblem> out;
    if (spiders) CheckSpiders(levels, *spiders, out);
    for (std::size_t i = 0; i < goals.levelGoals.size(); ++i)
        CheckGoal(levels, goals.levelGoals[i], "goalData.levelGoals[" + std::to_string(i) + "]", out);
    return out;
}
