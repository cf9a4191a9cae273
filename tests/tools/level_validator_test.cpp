/*
 * Gives level files built in memory to the validator and compares the problems it reports with the
 * expected ones. Each table row edits a list of two clean levels; the test writes that list as
 * text, validates it and checks level, card and phrase of each problem in order. The pack tests do
 * the same for spider and goal data beside the levels. Several tests also run the game's loader on
 * the same text, since both must accept or refuse the same files.
 */
#include "tools/levels/level_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/level_list.h"

namespace {

using Json = nlohmann::ordered_json;

// The position defaults to the origin, for rows where only ids and covering matter. The lists and
// the open flag are written as given, so a caller can build a contradiction on purpose.
Json Card(int id, bool open, std::vector<int> covers, float x = 0, float y = 0) {
    return Json{{"cardID", id},
                {"isCardOpen", open},
                {"position", {{"x", x}, {"y", y}, {"z", 0}}},
                {"bottomCardsIdList", covers}};
}

// Two closed cards at the back, each under one open card.
Json CleanLevel() {
    // Four cards leave 52 - 4 = 48 in the deck, so 20 swaps are well within reach. The rows below
    // count on this level having no problem of its own; an edit must add only the faults it lists.
    return Json{{"difficulty", 0.5},
                {"swapsRemaining", 20},
                {"cards",
                 {Card(0, false, {}, -0.875f, 1.1f), Card(1, false, {}, 0.875f, 1.1f),
                  Card(2, true, {0}, -0.875f, 0), Card(3, true, {1}, 0.875f, 0)}}};
}

// Works on its own copy, so the caller has to assign the result back. The flag and the value are
// set together to make a fixed card.
Json Fixed(Json card, int suit, int number) {
    card["isCardActive"] = true;
    card["cardStats"] = {{"suit", suit}, {"cardNumber", number}};
    return card;
}

struct Expected {
    int level;
    // -1 stands for a problem that belongs to the level as a whole or to a card whose id could not
    // be read.
    int card;
    std::string phrase;
};

struct BrokenFile {
    const char* name;
    std::function<void(Json& levels)> breakIt;  // edits the list of two clean levels
    // The order counts: the test compares this list with the reported problems one by one.
    std::vector<Expected> problems;
};

constexpr int Hearts = 1, Blue = 3, Red = 1;

const BrokenFile kBrokenFiles[] = {
    {"clean", [](Json&) {}, {}},
    {"repeated id", [](Json& l) { l[1]["cards"][3]["cardID"] = 2; }, {{1, 2, "card id used more than once"}}},
    {"more than 50 cards",
     [](Json& l) {
         // 51 cards leave only one in the deck, so the 20 swaps of the clean level would add a
         // second problem.
         l[0]["swapsRemaining"] = 0;
         l[0]["cards"] = Json::array();
         for (int id = 0; id < 51; ++id) l[0]["cards"].push_back(Card(id, true, {}));
     },
     {{0, -1, "51 cards, at most 50"}}},
    {"covering names no card",
     [](Json& l) {
         l[0]["cards"][2]["bottomCardsIdList"] = {0, 9};
     },
     {{0, 2, "covers card 9, which is not in the level"}}},
    {"open but covered, closed but free",
     [](Json& l) {
         // Two separate contradictions: card 0 is opened while card 2 still covers it, and card 3
         // lets go of card 1, which stays closed with nothing above it.
         l[0]["cards"][0]["isCardOpen"] = true;
         l[0]["cards"][3]["bottomCardsIdList"] = Json::array();
     },
     {{0, 0, "is open, but card 2 covers it"}, {0, 1, "is closed, but no card covers it"}}},
    {"covers a higher id",
     [](Json& l) {
         // Card 0 now covers card 1, so card 1 is rightly closed. Cards 2 and 3 must let go of
         // theirs, or the open card 0 would be reported as covered as well; only the order of the
         // ids is left to complain about.
         l[0]["cards"][0] = Card(0, true, {1});
         l[0]["cards"][2]["bottomCardsIdList"] = Json::array();
         l[0]["cards"][3]["bottomCardsIdList"] = Json::array();
     },
     {{0, 0, "covers card 1, which has a higher id"}}},
    {"covers itself",
     [](Json& l) {
         // Card 1 stays in the list so that it does not turn up as closed but free. The card's own
         // id does not count as a cover either, or the open card 3 would be reported a second
         // time.
         l[0]["cards"][3]["bottomCardsIdList"] = {1, 3};
     },
     {{0, 3, "lists itself among the cards it covers"}}},
    {"fixed value twice",
     [](Json& l) {
         l[0]["cards"][2] = Fixed(l[0]["cards"][2], Hearts, 7);
         // The later card of the pair gets the blame, and the text points back to the earlier one.
         l[0]["cards"][3] = Fixed(l[0]["cards"][3], Hearts, 7);
     },
     {{0, 3, "fixes the 7 of Hearts, which card 2 fixes already"}}},
    {"start swap card fixed on the board",
     [](Json& l) {
         l[1]["cards"][1] = Fixed(l[1]["cards"][1], Hearts, 12);
         l[1]["startSwapCard"] = {{"suit", Hearts}, {"cardNumber", 12}};
     },
     {{1, 1, "fixes the Queen of Hearts, which the level's startSwapCard needs"}}},
    {"as many swaps as cards left", [](Json& l) { l[0]["swapsRemaining"] = 48; }, {}},
    {"more swaps than cards left",
     [](Json& l) { l[0]["swapsRemaining"] = 49; },
     {{0, -1, "swapsRemaining 49 is more than the 48 cards left after the board's 4"}}},
    {"key without its lock",
     [](Json& l) {
         // In lockStatus 1 is a key and 2 a lock. The colours differ, so neither finds its
         // partner, and both cards are reported, lower id first.
         l[0]["cards"][2]["lockStatus"] = 1;
         l[0]["cards"][2]["keyLockColor"] = Red;
         l[0]["cards"][0]["lockStatus"] = 2;
         l[0]["cards"][0]["keyLockColor"] = Blue;
         l[0]["hasKeys"] = true;
     },
     {{0, 0, "has a Blue lock, but no card carries a Blue key"},
      {0, 2, "carries a Red key, but no card has a Red lock"}}},
    {"key and lock of one colour",
     [](Json& l) {
         // The key is on an open card and its lock on another pair's closed card, so the key can
         // be played first and nothing is wrong.
         l[0]["cards"][2]["lockStatus"] = 1;
         l[0]["cards"][2]["keyLockColor"] = Blue;
         l[0]["cards"][1]["lockStatus"] = 2;
         l[0]["cards"][1]["keyLockColor"] = Blue;
         l[0]["hasKeys"] = true;
     },
     {}},
    {"keys on a level without hasKeys",
     [](Json& l) {
         // The same good pair as in the row above, without the flag. The problem is reported once
         // for the level, not for each card.
         l[0]["cards"][2]["lockStatus"] = 1;
         l[0]["cards"][2]["keyLockColor"] = Blue;
         l[0]["cards"][1]["lockStatus"] = 2;
         l[0]["cards"][1]["keyLockColor"] = Blue;
     },
     {{0, -1, "has keys or locks, but its hasKeys is false"}}},
    {"hasKeys without keys",
     [](Json& l) { l[1]["hasKeys"] = true; },
     {{1, -1, "hasKeys is true, but no card carries a key or a lock"}}},
    {"key and lock without a colour",
     [](Json& l) {
         // keyLockColor is left out and reads as NoColor. Two cards without a colour do not count
         // as a pair; each gets its own problem.
         l[0]["cards"][2]["lockStatus"] = 1;
         l[0]["cards"][1]["lockStatus"] = 2;
         l[0]["hasKeys"] = true;
     },
     {{0, 1, "has a lock without a colour (NoColor)"}, {0, 2, "carries a key without a colour (NoColor)"}}},
    {"key under its own lock",
     [](Json& l) {
         // Key and lock match in colour, so pairing alone finds nothing wrong. The locked card 2
         // covers the key on card 0, and the free cards 3 and 1 do not help to reach it.
         l[0]["cards"][2]["lockStatus"] = 2;
         l[0]["cards"][2]["keyLockColor"] = Red;
         l[0]["cards"][0]["lockStatus"] = 1;
         l[0]["cards"][0]["keyLockColor"] = Red;
         l[0]["hasKeys"] = true;
     },
     {{0, 0, "carries a Red key that no play can reach"}}},
    {"cycle of colours",
     [](Json& l) {
         // Red locks card 2 above the Blue key, and Blue locks card 3 above the Red key. Each
         // colour has its pair and no key lies under its own lock, yet each waits for the other,
         // so only following the possible plays finds the fault.
         l[0]["cards"][2]["lockStatus"] = 2;
         l[0]["cards"][2]["keyLockColor"] = Red;
         l[0]["cards"][0]["lockStatus"] = 1;
         l[0]["cards"][0]["keyLockColor"] = Blue;
         l[0]["cards"][3]["lockStatus"] = 2;
         l[0]["cards"][3]["keyLockColor"] = Blue;
         l[0]["cards"][1]["lockStatus"] = 1;
         l[0]["cards"][1]["keyLockColor"] = Red;
         l[0]["hasKeys"] = true;
     },
     {{0, 0, "carries a Blue key that no play can reach"},
      {0, 1, "carries a Red key that no play can reach"}}},
    // One unreadable card hides nothing else: the card it would have covered shows up too.
    {"unreadable card",
     [](Json& l) { l[1]["cards"][3]["rotation"] = "left"; },
     {{1, 3, "cards[3].rotation: expected a number"}, {1, 1, "is closed, but no card covers it"}}},
    {"unreadable level member",
     [](Json& l) { l[0]["difficulty"] = 2; },
     {{0, -1, "difficulty: value 2 is out of range 0..1"}}},
    // Numbers beyond their type are faults of the member, never wrapped into another card or widened
    // to infinity: 4294967301 is 2^32 + 5.
    {"covered id beyond 32 bits",
     [](Json& l) {
         // Cut to 32 bits the value would become 5 and be reported as a missing card. Instead the
         // whole card is dropped as unreadable, which leaves card 0 with no cover.
         l[0]["cards"][2]["bottomCardsIdList"] = {0, 4294967301LL};
     },
     {{0, 2, "cards[2].bottomCardsIdList[1]: value 4294967301 is out of range"},
      {0, 0, "is closed, but no card covers it"}}},
    {"card id beyond 32 bits",
     [](Json& l) { l[1]["cards"][0]["cardID"] = 4294967301LL; },
     {{1, -1, "cards[0].cardID: value 4294967301 is out of range"},
      {1, 2, "covers card 0, which is not in the level"}}},
    {"size beyond float range",
     [](Json& l) { l[1]["cameraUnitsSize"] = 1e39; },
     {{1, -1, "cameraUnitsSize: value 1e+39 is out of range"}}},
};

// GoogleTest finds this by its argument type and prints the row's name; without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class ValidatorFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(ValidatorFile, NamesEveryFaultWithLevelAndCard) {
    const BrokenFile& c = GetParam();
    Json levels = Json::array({CleanLevel(), CleanLevel()});
    c.breakIt(levels);
    const auto problems = ValidateLevelListText(Json{{"levels", levels}}.dump(), "levels.json");
    // The sizes must agree before the loop may index both lists. The lambda runs only on failure
    // and lists all reported problems, since a bare count would not show which one is extra or
    // missing.
    ASSERT_EQ(problems.size(), c.problems.size()) << [&] {
        std::string all;
        for (const auto& p : problems) all += DescribeProblem(p, "levels.json") + "\n";
        return all;
    }();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].level, c.problems[i].level) << problems[i].text;
        EXPECT_EQ(problems[i].cardID, c.problems[i].card) << problems[i].text;
        EXPECT_NE(problems[i].text.find(c.problems[i].phrase), std::string::npos) << problems[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ValidatorFile, testing::ValuesIn(kBrokenFiles),
                         [](const testing::TestParamInfo<BrokenFile>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, and must
                             // be unique, so two rows must not differ only in punctuation. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The spider and goal data beside the levels: each fault named by its member, and the game
// refuses the same file.
struct BrokenPack {
    const char* name;
    Json extra;  // members beside "levels" (two clean levels)
    std::string phrase;
};

TEST(ValidatorPack, NamesTheMemberOfEachSpiderAndGoalFault) {
    // Goes with the second clean level, whose ids are 0..3. One gift under cards 2 and 3 gives two
    // covering cards, which is just what countTrigger asks for.
    const Json gift = {{"levelTrigger", 1},
                       {"goalType", 1},
                       {"countTrigger", 2},
                       {"giftCardIDs", {{{"First", 2}, {"Second", 3}}}}};
    // Changes one member in a fresh copy of the good gift goal, so each case has a single fault
    // and the cases do not affect each other.
    auto withGift = [&](const char* member, Json value) {
        Json g = gift;
        g[member] = std::move(value);
        return Json{{"goalData", {{"levelGoals", {g}}}}};
    };
    // Several rows sit right at a limit: lockFrequency 255 passes and 256 does not, and with two
    // levels in the pack index 2 is the first one missing. The misspelt member shows that unknown
    // names are refused rather than skipped.
    const BrokenPack cases[] = {
        {"clean",
         Json{{"spiderData", {{"bossLevels", {1}}, {"lockFrequency", 255}}},
              {"goalData", {{"levelGoals", {gift}}}}},
         ""},
        {"round counter beyond 8 bits", Json{{"spiderData", {{"lockFrequency", 256}}}},
         "spiderData.lockFrequency: 256 is above 255"},
        {"boss level not in the pack", Json{{"spiderData", {{"bossLevels", {0, 2}}}}},
         "spiderData.bossLevels[1]: level 2 is not in the pack"},
        {"gift under a missing card", withGift("giftCardIDs", Json{{{"First", 2}, {"Second", 9}}}),
         "goalData.levelGoals[0].giftCardIDs[0]: card 9 is not in level 1"},
        {"more gift cards than gifts cover", withGift("countTrigger", 3),
         "goalData.levelGoals[0].countTrigger: 3 covering cards, but its 1 gifts have only 2"},
        {"five kings",
         Json{{"goalData",
               {{"levelGoals", {{{"levelTrigger", 0}, {"countTrigger", 5}, {"cardNumber", 13}}}}}}},
         "goalData.levelGoals[0].countTrigger: 5 cards of one rank: a deck holds only 4"},
        {"goal on a missing level", withGift("levelTrigger", 7),
         "goalData.levelGoals[0].levelTrigger: level 7"},
        {"unknown spider member", Json{{"spiderData", {{"lockFrequncy", 3}}}}, "spiderData"},
    };
    for (const BrokenPack& c : cases) {
        SCOPED_TRACE(c.name);
        Json root = c.extra;
        root["levels"] = Json::array({CleanLevel(), CleanLevel()});
        const auto problems = ValidateLevelListText(root.dump(), "levels.json");
        // An empty phrase marks the good file, which the loader must accept too. The other rows
        // must give exactly one problem and make the loader throw.
        if (c.phrase.empty()) {
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].text);
            EXPECT_NO_THROW(ParseLevelPack(root.dump(), "levels.json"));
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].text.find(c.phrase), std::string::npos) << problems[0].text;
        EXPECT_THROW(ParseLevelPack(root.dump(), "levels.json"), Orvane::Services::JsonRecordError);
    }
}

// What validate refuses the game refuses too, and the other way round: the validator's clean verdict
// is the loader's.
TEST(Validator, RefusesWhatTheGameRefuses) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer makes stack frames larger, so that build gets a shallower nest. Both depths
    // are far above the limit of 64.
    const int depth = 10000;
#else
    const int depth = 100000;
#endif
    // The brackets match, so the text is well-formed JSON and only its depth can be refused.
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    const std::string clean = Json{{"levels", {CleanLevel()}}}.dump();
    const std::string texts[] = {
        "{\"levels\": [{\"cards\": [{\"cardID\": 0, \"isCardOpen\": true, \"rotation\": " + deep + "}]}]}",
        "{\"levels\": " + deep + "}",
        "{\"levels\": [{\"cameraUnitsSize\": 1e400}]}",
        "{\"levels\": [], \"note\": 1}",
        "{\"levels\": [{\"cards\": [{\"cardID\": 0}]}]}",
        clean,
    };
    for (const std::string& text : texts) {
        const auto problems = ValidateLevelListText(text, "levels.json");
        bool loads = true;
        // Only JsonRecordError counts as a refusal by the game; another exception escapes and
        // fails the test.
        try {
            ParseLevelList(text, "levels.json");
        } catch (const Orvane::Services::JsonRecordError&) {
            loads = false;
        }
        EXPECT_EQ(problems.empty(), loads) << text.substr(0, 80);
    }
    // The full text is compared here: nesting must be reported as such, not as a wrong type for
    // "rotation".
    EXPECT_EQ(ValidateLevelListText(texts[0], "levels.json").front().text, "nested deeper than 64 levels");
}

TEST(Validator, FileLevelFaultsAndTheMessageShape) {
    // JSON that breaks off belongs to no level, so the level is -1, as the card is for faults of a
    // whole level.
    EXPECT_EQ(ValidateLevelListText("{\"levels\": [", "a.json").front().level, -1);
    EXPECT_EQ(ValidateLevelListText("[]", "a.json").front().text,
              "expected an object with a list \"levels\"");
    EXPECT_EQ(ValidateLevelFile("/no/such/levels.json").front().text, "cannot be read");
    EXPECT_EQ(DescribeProblem({3, 12, "is closed, but no card covers it"}, "levels.json"),
              "levels.json: level 3: card 12: is closed, but no card covers it");
    // With a card of -1 the card part is left out of the message.
    EXPECT_EQ(DescribeProblem({3, -1, "x"}, "levels.json"), "levels.json: level 3: x");
}

}  // namespace
