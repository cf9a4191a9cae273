/*
 * Holds the level list reader to both sides of its contract. A table of broken texts, each run
 * through one parameterised test, must be refused with an error that names the file, the member's
 * path and the problem. Small helpers write the JSON around each fault, so a row shows little but
 * the fault itself. The remaining tests read good text: defaults and limits, a write and read
 * round trip, and the layout rules of the shipped list.
 */
#include "core/level_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// The card at duplicateAt takes id 0 instead of its own index: Cards(5, 3) has the ids 0, 1, 2, 0,
// 4. The default -1 matches no index, so all ids differ. The cards are open because a closed card
// that nothing covers is refused, which would hide the fault a row is after.
std::string Cards(int n, int duplicateAt = -1) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        const int id = i == duplicateAt ? 0 : i;
        // The std::string on the right is needed: the comma choice is a plain char pointer, and
        // two pointers cannot be added.
        s += (i ? "," : "") + std::string("{\"isCardOpen\": true, \"cardID\": ") + std::to_string(id) + "}";
    }
    return s + "]";
}

// Nested deep enough to overflow the stack of a recursive reader (less under the sanitizers,
// whose frames are larger).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kHostileDepth = 10000;
#else
constexpr int kHostileDepth = 100000;
#endif

// The brackets balance, as in "[[]]" for 2, so depth is the only thing wrong with the text.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// One row of the table: a text with a fault and the error it must raise.
struct BrokenFile {
    // Ends up in the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string text;
    // Empty when the text as a whole is at fault, as with malformed JSON.
    std::string member;  // the path from the file's root
    // Matched as a fragment anywhere in the problem, so the full wording may change around it.
    std::string reason;
};

class LevelListErrors : public testing::TestWithParam<BrokenFile> {};

TEST_P(LevelListErrors, NameFileMemberAndProblem) {
    const BrokenFile& c = GetParam();
    try {
        ParseLevelList(c.text, "broken.json");
        // Reached only when the parser accepted the text. The cut to 200 characters keeps the
        // message readable, since the nested row alone is many thousands long. An exception of
        // another type is not caught below and fails the test too.
        FAIL() << "accepted " << c.text.substr(0, 200);
    } catch (const Orvane::Services::JsonRecordError& e) {
        EXPECT_EQ(e.file(), "broken.json");
        EXPECT_EQ(e.member(), c.member);
        EXPECT_NE(e.problem().find(c.reason), std::string::npos) << e.what();
        const std::string what = e.what();
        // rfind from position 0 can match only at the very start, so this is a prefix check. With
        // an empty member the prefix is just "broken.json: ".
        EXPECT_EQ(what.rfind("broken.json: " + c.member, 0), 0u) << what;
    }
}

// Pass at least one member, as a comma already stands before it. The card is closed unless the
// members open it, and nothing covers it, so rows built on it also rely on a bad member being
// reported before the check for uncovered closed cards.
std::string OneCard(const std::string& members) {
    return "{\"levels\": [{\"cards\": [{\"cardID\": 0, " + members + "}]}]}";
}

// Indices in the paths count from 0, and the empty levels put before some faults prove that the
// real index is reported: {} is a valid level. Limits are tried just past the edge, such as 51
// cards against 50, or 53 swaps against 52. The path may name a member that the text lacks, as
// with cardNumber for an active card. Of two equal ids the later one is blamed, here cards[3]. The
// lambda at the end turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelListErrors,
    testing::Values(
        BrokenFile{"NotJson", "{\"levels\": [", "", "malformed JSON"},
        BrokenFile{"NoLevels", "{\"level\": []}", "level", "unknown member"},
        BrokenFile{"LevelsMissing", "{}", "levels", "missing"},
        BrokenFile{"DifficultyText", "{\"levels\": [{}, {\"difficulty\": \"high\"}]}", "levels[1].difficulty",
                   "expected a number"},
        BrokenFile{"DifficultyAboveOne", "{\"levels\": [{\"difficulty\": 1.5}]}", "levels[0].difficulty",
                   "out of range 0..1"},
        BrokenFile{"MisspeltMember", "{\"levels\": [{\"dificulty\": 0.5}]}", "levels[0].dificulty",
                   "unknown member"},
        BrokenFile{"NegativeStock", "{\"levels\": [{\"swapsRemaining\": -1}]}", "levels[0].swapsRemaining",
                   "out of range 0..32767"},
        BrokenFile{"PositionText",
                   "{\"levels\": [{}, {}, {\"cards\": [{\"cardID\": 0}, {\"cardID\": 1, \"position\": "
                   "{\"x\": \"a\"}}]}]}",
                   "levels[2].cards[1].position.x", "expected a number"},
        BrokenFile{"SuitOutOfRange", OneCard("\"cardStats\": {\"suit\": 7}"),
                   "levels[0].cards[0].cardStats.suit", "out of range 0..4"},
        BrokenFile{"ActiveWithoutNumber", OneCard("\"isCardActive\": true"),
                   "levels[0].cards[0].cardStats.cardNumber", "needs a number"},
        BrokenFile{"MissingCardID", "{\"levels\": [{\"cards\": [{\"isCardOpen\": true}]}]}",
                   "levels[0].cards[0].cardID", "missing"},
        BrokenFile{"UnknownCardMember", OneCard("\"open\": true"), "levels[0].cards[0].open",
                   "unknown member"},
        BrokenFile{"UnknownPositionMember", OneCard("\"position\": {\"x\": 1, \"w\": 2}"),
                   "levels[0].cards[0].position.w", "unknown member"},
        BrokenFile{"FiftyOneCards", "{\"levels\": [{}, {\"cards\": " + Cards(51) + "}]}", "levels[1].cards",
                   "at most 50"},
        BrokenFile{"DuplicateCardID", "{\"levels\": [{\"cards\": " + Cards(5, 3) + "}]}",
                   "levels[0].cards[3].cardID", "duplicate card id 0"},
        BrokenFile{"StartSwapNotObject", "{\"levels\": [{\"startSwapCard\": 7}]}", "levels[0].startSwapCard",
                   "expected an object"},
        BrokenFile{"ZeroCamera", "{\"levels\": [{\"cameraUnitsSize\": 0}]}", "levels[0].cameraUnitsSize",
                   "above 0"},
        // Numbers beyond their type are refused, never wrapped or widened: 4294967301 is 2^32 + 5.
        BrokenFile{"CardIdBeyond32Bits", "{\"levels\": [{\"cards\": [{\"cardID\": 4294967301}]}]}",
                   "levels[0].cards[0].cardID", "value 4294967301 is out of range"},
        BrokenFile{"CoveredIdBeyond32Bits", OneCard("\"bottomCardsIdList\": [1, 4294967301]"),
                   "levels[0].cards[0].bottomCardsIdList[1]", "value 4294967301 is out of range"},
        BrokenFile{"CardIdBeyond64Bits", "{\"levels\": [{\"cards\": [{\"cardID\": 18446744073709551615}]}]}",
                   "levels[0].cards[0].cardID", "out of range"},
        BrokenFile{"CameraBeyondFloat", "{\"levels\": [{\"cameraUnitsSize\": 1e39}]}",
                   "levels[0].cameraUnitsSize", "value 1e+39 is out of range"},
        BrokenFile{"PositionBeyondDouble", OneCard("\"position\": {\"y\": -1e400}"), "", "number overflow"},
        // A level the checks find faulty is refused like an unreadable one, naming the card.
        BrokenFile{"ClosedCardNothingCovers",
                   "{\"levels\": [{\"cards\": [{\"cardID\": 0, \"isCardOpen\": true}, {\"cardID\": 4}]}]}",
                   "levels[0].cards[1]", "is closed, but no card covers it"},
        BrokenFile{"MoreSwapsThanCards", "{\"levels\": [{}, {\"swapsRemaining\": 53}]}", "levels[1]",
                   "swapsRemaining 53 is more than the 52 cards left"},
        BrokenFile{"NestedTooDeep", OneCard("\"rotation\": " + Nested(kHostileDepth)), "",
                   "nested deeper than 64"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

// Fifty is the largest count accepted; the table above has 51 refused.
TEST(LevelList, AbsentMembersTakeDefaultsAndFiftyCardsFit) {
    const auto levels = ParseLevelList("{\"levels\": [{}, {\"cards\": " + Cards(50) + "}]}", "ok.json");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].price, 75);
    EXPECT_EQ(levels[0].cameraUnitsSize, 32);
    EXPECT_EQ(levels[0].swapsRemaining, 0);
    EXPECT_EQ(levels[0].startSwapCard.cardNumber, 0);
    EXPECT_EQ(levels[1].cards.size(), 50u);
    EXPECT_EQ(levels[1].cards[7].cardID, 7);
    // A stock left at 0 does not mean no swaps: 50 cards on the board leave 52 - 50 = 2.
    EXPECT_EQ(levels[1].TotalSwaps(), 2);
}

// Values are compared exactly, so the writer must print enough digits for a number to read back
// unchanged. A new member is covered only once it is compared here.
TEST(LevelList, WrittenListReadsBackEqual) {
    const auto shipped = LoadLevelList(DefaultLevelListPath());
    const auto again = ParseLevelList(LevelListToJson(shipped).dump(), "again.json");
    ASSERT_EQ(again.size(), shipped.size());
    for (std::size_t l = 0; l < shipped.size(); ++l) {
        // Stops the test before the inner loop could index past a shorter list.
        ASSERT_EQ(again[l].cards.size(), shipped[l].cards.size());
        EXPECT_EQ(again[l].difficulty, shipped[l].difficulty);
        EXPECT_EQ(again[l].startSwapCard, shipped[l].startSwapCard);
        for (std::size_t c = 0; c < shipped[l].cards.size(); ++c) {
            const CardData &a = again[l].cards[c], &b = shipped[l].cards[c];
            EXPECT_EQ(a.cardID, b.cardID);
            EXPECT_EQ(a.position, b.position);
            EXPECT_EQ(a.bottomCardsIdList, b.bottomCardsIdList);
            EXPECT_EQ(a.isFrozen, b.isFrozen);
            EXPECT_EQ(a.cardStats, b.cardStats);
        }
    }
}

// The shipped layouts are consistent: a card starts open exactly when no card lies over it, a
// covering card is drawn over what it covers, and the board fits a portrait phone's width.
TEST(LevelList, ShippedLevelsAreConsistent) {
    const auto levels = LoadLevelList(DefaultLevelListPath());
    ASSERT_GE(levels.size(), 5u);
    bool classic = false;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        const auto& cards = levels[l].cards;
        classic |= cards.size() == 28;
        // Filled from all cards before any is judged, because a card may be covered by one that
        // comes later in the list.
        std::set<int> covered;
        for (const auto& c : cards)
            for (int b : c.bottomCardsIdList) {
                covered.insert(b);
                // Ids double as the drawing order here: the covering card must have the higher
                // one.
                EXPECT_LT(b, c.cardID) << "card " << c.cardID << " is drawn under card " << b << " it covers";
            }
        // The width check works from the centre, so it takes half of 9/16, which is 9/32. At 32
        // units that is 9 to each side, and with the margin of 0.8 a card's centre may lie at most
        // 8.2 from the middle.
        for (const auto& c : cards) {
            EXPECT_EQ(c.isCardOpen, !covered.count(c.cardID)) << "card " << c.cardID;
            // 16:9 portrait at the level's units size shows 9/16 of its height in width.
            EXPECT_LE(std::abs(c.position.x) + 0.8f, levels[l].cameraUnitsSize * 9 / 32)
                << "card " << c.cardID;
        }
    }
    EXPECT_TRUE(classic);
}

}  // namespace
