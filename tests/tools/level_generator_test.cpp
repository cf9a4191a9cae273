/*
 * Turns small inline JSON layouts into levels and checks what comes out: ids, positions, covering
 * lists, settings and the errors for bad input. LayoutOf parses the text, GenerateLevel builds the
 * level, and the result is compared with ids and coordinates worked out by hand. The pack tests
 * hand finished levels to PackOf together with the pack's JSON, write the result as text and read
 * it back with the game's own parser. Faults arrive as JsonRecordError, which ErrorOf turns into a
 * string so that a test can search it for a phrase.
 */
#include "tools/levels/level_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "core/level_list.h"
#include "tools/levels/board_fit.h"
#include "tools/levels/level_validator.h"

namespace {

using Json = nlohmann::ordered_json;

Layout LayoutOf(const char* text) {
    return ParseLayout(Json::parse(text), "test.json");
}

// Builds the level at index 0 of "pack.json", so a fault in a level's settings is reported under
// "levels[0]". Tests that need another index call GenerateLevel themselves.
GeneratedLevel Generate(const char* layoutText, LevelSettings settings = {}) {
    return GenerateLevel(LayoutOf(layoutText), settings, 0, "pack.json");
}

// Only JsonRecordError is caught; an exception of another type escapes and fails the test. A run
// without an error gives a fixed text, so a search for an expected phrase misses it and the
// failure message shows that nothing was thrown.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Orvane::Services::JsonRecordError& e) {
        return e.what();
    }
    return "(no error)";
}

// The bounds agree with a card about 1.6 wide and 2.24 high. Half a column aside leaves 1.6 -
// 0.875 = 0.725 of overlap, two rows down leaves 2.24 - 2.2 = 0.04, and two crossed cards share a
// square 1.6 across. At 1.7 apart straight cards miss each other, but a tilt of 20 degrees swings
// a corner over the gap.
TEST(CardGeometry, OverlapDepth) {
    struct Case {
        const char* name;
        CardFootprint a, b;
        // Both bounds are inclusive. Where both are 0 the depth has to be exactly 0, so cards
        // lying apart must not give a negative gap.
        float lo, hi;
    };
    const Case cases[] = {
        {"row neighbours", {{0, 0}, 0}, {{1.75f, 0}, 0}, 0, 0},
        {"next row", {{0, 0}, 0}, {{0.875f, -1.1f}, 0}, 0.72f, 0.73f},
        {"two rows down", {{0, 0}, 0}, {{0, -2.2f}, 0}, 0.03f, 0.05f},
        {"far apart", {{0, 0}, 0}, {{5, 5}, 0}, 0, 0},
        {"close but straight", {{0, 0}, 0}, {{1.7f, 0}, 0}, 0, 0},
        {"close and tilted", {{0, 0}, 0}, {{1.7f, 0}, 20}, 0.2f, 0.6f},
        {"crossed", {{0, 0}, 0}, {{0, 0}, 90}, 1.59f, 1.61f},
    };
    for (const Case& c : cases) {
        const float d = OverlapDepth(c.a, c.b);
        EXPECT_GE(d, c.lo) << c.name;
        EXPECT_LE(d, c.hi) << c.name;
        // The depth is the same from either side: it tells how far two cards overlap, not which of
        // them is on top.
        EXPECT_FLOAT_EQ(d, OverlapDepth(c.b, c.a)) << c.name;
    }
}

// Three peaks of four rows make the classic 28-card board: the peaks' tops first, the bottom
// row of ten open, each card over the two it half hides and never over the row beyond.
TEST(LevelGenerator, ThreePeaksMakeTheClassicBoard) {
    // The rows hold 3, 6, 9 and 10 cards, so their ids run 0..2, 3..8, 9..17 and 18..27. The
    // bottom row has 10 cards instead of 3 * 4 = 12 because neighbouring peaks share a corner
    // card.
    const GeneratedLevel g = Generate(R"({"shapes": [{"shape": "peaks", "count": 3, "rows": 4}]})");
    const auto& cards = g.level.cards;
    ASSERT_EQ(cards.size(), 28u);
    // The comparison works both ways: the bottom row from id 18 must be open and the 18 cards
    // above it must be closed.
    for (const CardData& c : cards) EXPECT_EQ(c.isCardOpen, c.cardID >= 18) << c.cardID;
    EXPECT_EQ(cards[0].bottomCardsIdList, std::vector<int>{});
    EXPECT_EQ(cards[3].bottomCardsIdList, std::vector<int>{0});
    EXPECT_EQ(cards[4].bottomCardsIdList, std::vector<int>{0});
    // Card 10 is straight below card 0, two rows down, and overlaps it by about 0.04. Its list
    // still holds only 3 and 4, so such a sliver must not count as covering.
    EXPECT_EQ(cards[10].bottomCardsIdList, (std::vector<int>{3, 4}));
    // The end cards of the bottom row reach one card each, 18 over 9 and 27 over 17, while an
    // inner card such as 21 lies between two.
    EXPECT_EQ(cards[18].bottomCardsIdList, std::vector<int>{9});
    EXPECT_EQ(cards[21].bottomCardsIdList, (std::vector<int>{11, 12}));
    EXPECT_EQ(cards[27].bottomCardsIdList, std::vector<int>{17});
    // Centred across, rows 1.1 apart, the top row's middle peak above the bottom row's middle.
    EXPECT_FLOAT_EQ(cards[18].position.x, -7.875f);
    // Ten cards have nine gaps of 1.75, which is 15.75 from first to last, so the ends lie at half
    // of that on either side of 0.
    EXPECT_FLOAT_EQ(cards[27].position.x, 7.875f);
    EXPECT_NEAR(cards[1].position.y - cards[18].position.y, 3.3f, 1e-3f);
    EXPECT_TRUE(CheckLevel(g.level, 0).empty());
    // Ten cards across need more than the default units size on a narrow phone.
    EXPECT_GT(g.level.cameraUnitsSize, 32);
    EXPECT_TRUE(BoardFit::Misfits(g.bounds, g.level.cameraUnitsSize).empty());
    // One step smaller must fail, which makes the chosen size the smallest step that shows the
    // whole board. Without this check a needlessly large size would pass too.
    EXPECT_FALSE(BoardFit::Misfits(g.bounds, g.level.cameraUnitsSize - BoardFit::UnitsStep).empty());
}

// Ids follow the drawing order across shapes: a card set on a higher layer covers what it lies on,
// whichever shape placed it, and a tilted fan covers by its turned rectangles.
TEST(LevelGenerator, LayersAcrossShapesDecideWhoCoversWhom) {
    // The front row is listed first but gets ids 4..6: its layer 1 is drawn after the second
    // shape, which names no layer and gets 0..3.
    const GeneratedLevel g = Generate(R"({"shapes": [
        {"shape": "row", "count": 3, "y": -1.1, "layer": 1, "fan": 30, "arc": 0.3},
        {"shape": "row", "count": 4}]})");
    const auto& cards = g.level.cards;
    ASSERT_EQ(cards.size(), 7u);
    for (int id = 0; id < 4; ++id) EXPECT_FALSE(cards[id].isCardOpen) << id;  // the back row
    for (int id = 4; id < 7; ++id) {
        EXPECT_TRUE(cards[id].isCardOpen) << id;
        // Each front card sits half a column between two back cards: 4 over 0 and 1, 5 over 1 and
        // 2, 6 over 2 and 3. That also leaves no back card open.
        EXPECT_EQ(cards[id].bottomCardsIdList.size(), 2u) << id;
    }
    // The fan of 30 degrees is the whole spread from end to end, so the row turns from 15 at the
    // left to -15 at the right.
    EXPECT_NEAR(cards[4].rotation, 15, 1e-3);
    EXPECT_NEAR(cards[6].rotation, -15, 1e-3);
    EXPECT_GT(cards[5].position.y, cards[4].position.y);  // the arc lifts the middle
    // A card may only cover lower ids. The validator refuses a list that breaks this order, so the
    // generator has to number the cards from back to front.
    for (const CardData& c : cards)
        for (int below : c.bottomCardsIdList) EXPECT_LT(below, c.cardID);
}

TEST(LevelGenerator, MarksFrozenCardsAndSettings) {
    LevelSettings s;
    s.difficulty = 0.35f;
    s.swapsRemaining = 18;
    s.price = 120;
    s.starsDifficulty = 400;
    s.startSwapCard = {Suit::Hearts, 7};
    // The count and the list add up: three cards chosen by the generator and card 27 by name make
    // four frozen cards.
    s.frozen = 3;
    s.frozenCards = {27};
    s.isLevelHard = true;
    // Row 0 of the peaks is the row of tops, so "at": [0, 1] is the middle peak's top, id 1. The
    // fixed King of Spades must differ from the start swap card, which needs its own card from the
    // deck.
    const GeneratedLevel g = GenerateLevel(LayoutOf(R"({"shapes": [{"shape": "peaks", "count": 3, "rows": 4,
        "fixed": [{"at": [0, 1], "suit": "Spades", "number": 13}]}]})"),
                                           s, 5, "pack.json");
    std::set<int> frozen;
    for (const CardData& c : g.level.cards)
        if (c.isFrozen) frozen.insert(c.cardID);
    ASSERT_EQ(frozen.size(), 4u);
    EXPECT_TRUE(frozen.count(27));
    // Cards the generator picks must be covered ones. Card 27 is in the open bottom row and is
    // frozen only because the settings name it.
    for (int id : frozen)
        if (id != 27) {
            EXPECT_FALSE(g.level.cards[id].isCardOpen) << id;
        }
    EXPECT_LT(*frozen.begin(), 6);                 // spread from the back ...
    // The set is sorted and 27 is the largest id, so the element at index 2 is the last chosen
    // card. With 18 covered cards, ids 0..17, the bounds put the first pick in the first third and
    // this one in the last.
    EXPECT_GT(*std::next(frozen.begin(), 2), 11);  // ... to the front
    EXPECT_TRUE(g.level.cards[1].isCardActive);
    EXPECT_EQ(g.level.cards[1].cardStats, (CardStats{Suit::Spades, 13}));
    // Neither flag is given in the settings: hasFreeze follows from the frozen cards, and hasKeys
    // stays false because no card has a key or lock.
    EXPECT_TRUE(g.level.hasFreeze);
    EXPECT_FALSE(g.level.hasKeys);
    EXPECT_TRUE(g.level.isLevelHard);
    // The icon's number is the level index passed to GenerateLevel, here 5.
    EXPECT_EQ(g.level.levelIcon, "LevelIcon_5");
    EXPECT_EQ(g.level.price, 120);
    EXPECT_EQ(g.level.starsDifficulty, 400);
    EXPECT_EQ(g.level.startSwapCard, (CardStats{Suit::Hearts, 7}));
}

TEST(LevelGenerator, RefusesWhatCannotBeALevel) {
    struct Case {
        const char* layout;
        int frozen;
        // A size of 0 leaves the choice to the generator, which complains only when no size it may
        // use fits. Another value is taken as asked and checked: at 32 a row of 8 passes and a row
        // of 9 does not.
        float units;
        const char* phrase;
    };
    // The numbers sit just past a limit or an index where they can. A row of 3 has cards 0..2, so
    // skipping [0, 3] finds none; 8 * 7 gives 56 cards; a peak of 3 rows has 1 + 2 + 3 = 6 cards,
    // of which only the upper 3 are covered, so 4 cannot be frozen.
    const Case cases[] = {
        {R"({"shapes": [{"shape": "star", "count": 3}]})", 0, 0, "shapes[0].shape: unknown shape 'star'"},
        {R"({"shapes": [{"shape": "row"}]})", 0, 0, "shapes[0].count: missing"},
        {R"({"shapes": [{"shape": "row", "count": 3, "colour": 1}]})", 0, 0,
         "shapes[0].colour: unknown member"},
        {R"({"shapes": [{"shape": "row", "count": 3, "keys": [{"at": [1, 0], "color": "Red"}]}]})", 0, 0,
         "shapes[0].keys[0].at: no card at row 1, card 0"},
        {R"({"shapes": [{"shape": "row", "count": 3, "skip": [[0, 3]]}]})", 0, 0,
         "shapes[0].skip[0]: no card"},
        {R"({"shapes": [{"shape": "wall", "rows": 8, "cols": 7, "brick": false}]})", 0, 0,
         "56 cards, at most 50"},
        {R"({"shapes": [{"shape": "row", "count": 12}]})", 0, 0, "does not fit a phone in portrait"},
        {R"({"shapes": [{"shape": "row", "count": 8}]})", 0, 32, ""},
        {R"({"shapes": [{"shape": "row", "count": 9}]})", 0, 32,
         "cameraUnitsSize: the board does not fit; phone 9:19.5"},
        {R"({"shapes": [{"shape": "peak", "rows": 3}]})", 4, 0,
         "levels[0].frozen: 4 frozen cards asked, 3 covered"},
        {R"({"shapes": [{"shape": "row", "count": 2}, {"shape": "row", "count": 2, "x": 0.1}]})", 0, 0,
         "shapes[1] row 0 card 0 lies on shapes[0] row 0 card 0"},
        {R"({"shapes": [{"shape": "row", "count": 2,
             "fixed": [{"at": [0, 0], "suit": "Hearts", "number": 3}, {"at": [0, 1], "suit": "Hearts", "number": 3}]}]})",
         0, 0, "fixes the 3 of Hearts, which card 0 fixes already"},
    };
    for (const Case& c : cases) {
        LevelSettings s;
        s.frozen = c.frozen;
        s.cameraUnitsSize = c.units;
        const std::string error = ErrorOf([&] { GenerateLevel(LayoutOf(c.layout), s, 0, "pack.json"); });
        // An empty phrase marks a layout that must be accepted. It needs an exact comparison,
        // because searching for an empty string succeeds in any text.
        if (*c.phrase == 0)
            EXPECT_EQ(error, "(no error)") << c.layout;
        else
            EXPECT_NE(error.find(c.phrase), std::string::npos) << c.layout << "\n" << error;
    }
}

// The written list reads back through the game's loader with the same levels, floats short.
TEST(LevelGenerator, WrittenListReadsBackInTheGame) {
    LevelSettings s;
    s.difficulty = 0.7f;
    s.frozen = 2;
    // A width of 3 gives rows of 1, 2, 3, 2 and 1, nine cards in all. The rotation makes positions
    // that are not round numbers, which tests the writing of floats harder.
    const GeneratedLevel a = Generate(R"({"shapes": [{"shape": "diamond", "width": 3, "rotate": 8}]})", s);
    const GeneratedLevel b = Generate(R"({"shapes": [{"shape": "pyramid", "base": 4}]})");
    const std::string text = LevelListText({a.level, b.level});
    // The nearest float to 0.7 would print as 0.699999988 if widened to double; the text has to
    // hold the short form and still read back as the same float.
    EXPECT_NE(text.find("\"difficulty\": 0.7,"), std::string::npos);
    const auto levels = ParseLevelList(text, "levels.json");
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levels[0].cards.size(), 9u);
    ASSERT_EQ(levels[1].cards.size(), 10u);
    EXPECT_EQ(levels[0].difficulty, 0.7f);
    for (std::size_t i = 0; i < levels[0].cards.size(); ++i) {
        // These are exact comparisons, not near ones: a coordinate that changed in its last bit on
        // the way through the text would fail.
        EXPECT_EQ(levels[0].cards[i].position, a.level.cards[i].position);
        EXPECT_EQ(levels[0].cards[i].rotation, a.level.cards[i].rotation);
        EXPECT_EQ(levels[0].cards[i].bottomCardsIdList, a.level.cards[i].bottomCardsIdList);
        EXPECT_EQ(levels[0].cards[i].isFrozen, a.level.cards[i].isFrozen);
    }
    // A pyramid's top card lies over the two it sits between and over what they hide of the
    // layers below; it is the only open card.
    EXPECT_EQ(levels[1].cards[9].bottomCardsIdList, (std::vector<int>{1, 2, 5, 7, 8}));
    int open = 0;
    for (const auto& c : levels[1].cards) open += c.isCardOpen;
    EXPECT_EQ(open, 1);
}

TEST(LevelGenerator, KeysAndLocksMakeAKeyLevel) {
    // A pyramid of 10: the top card (id 9) is the key, a base card (id 0) its lock.
    const GeneratedLevel g = Generate(
        R"({"shapes": [{"shape": "pyramid", "base": 4, "keys": [{"at": [3, 0], "color": "Green"}],
                        "locks": [{"at": [0, 0], "color": "Green"}]}]})");
    EXPECT_TRUE(g.level.hasKeys);
    int keys = 0, locks = 0;
    for (const CardData& c : g.level.cards) {
        keys += c.lockStatus == CardLockStatus::Key;
        locks += c.lockStatus == CardLockStatus::Lock;
        if (c.lockStatus != CardLockStatus::Unlocked) {
            EXPECT_EQ(c.keyLockColor, KeyLockColor::Green);
        }
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(locks, 1);
    // A key under its own lock can never be played: refused by the validator.
    EXPECT_NE(
        ErrorOf([] {
            // The places are swapped here. The locked top is the only open card, and the key that
            // would open it lies at the bottom, so no first play exists.
            Generate(R"({"shapes": [{"shape": "pyramid", "base": 4, "locks": [{"at": [3, 0], "color": "Red"}],
                                           "keys": [{"at": [0, 0], "color": "Red"}]}]})");
        }).find("levels[0]"),
        std::string::npos);
}

// Three small levels; the pack file's spider and goal members over them.
std::vector<LevelDefinition> ThreeLevels() {
    std::vector<LevelDefinition> levels;
    for (int i = 0; i < 3; ++i)
        levels.push_back(Generate(R"({"shapes": [{"shape": "pyramid", "base": 4}]})").level);
    return levels;
}

TEST(LevelGenerator, BossEntriesBecomeTheSpidersLevels) {
    const Json pack = Json::parse(R"({"spider": {"lockAmount": 2, "lockFrequency": 5, "minCards": 3,
                                                 "cardsOnStart": 1, "cardsPerMove": 1},
        "levels": [{"layout": "a"}, {"layout": "a", "boss": true}, {"layout": "a", "boss": true}]})");
    const LevelPack p = PackOf(pack, "pack.json", ThreeLevels());
    ASSERT_TRUE(p.spiderData);
    // The list comes from the positions of the entries marked "boss", 1 and 2, not from the pack's
    // spider member. A pack that writes bossLevels there itself is refused below.
    EXPECT_EQ(p.spiderData->bossLevels, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(p.spiderData->lockFrequency, 5);
    EXPECT_EQ(p.spiderData->minCards, 3);
    EXPECT_EQ(ParsePack(pack, "pack.json").size(), 3u);  // "boss" is an entry member the pack accepts

    const auto read = ParseLevelPack(LevelPackText(p), "levels.json");
    ASSERT_TRUE(read.spiderData);
    EXPECT_EQ(read.spiderData->bossLevels, p.spiderData->bossLevels);
    EXPECT_EQ(read.spiderData->lockAmount, 2);
    EXPECT_EQ(read.levels.size(), 3u);

    struct Case {
        const char* pack;
        const char* error;
    };
    const Case refused[] = {
        {R"({"levels": [{"layout": "a", "boss": true}]})", "spider: missing"},
        {R"({"spider": {"bossLevels": [0]}, "levels": [{"layout": "a"}]})", "spider.bossLevels"},
        {R"({"spider": {}, "levels": [{"layout": "a", "boss": 1}]})", "levels[0].boss"},
        {R"({"spider": {"lockFrequency": 300}, "levels": [{"layout": "a", "boss": true}]})", "lockFrequency"},
    };
    // The message after the expectation is evaluated only on failure, so the second PackOf call
    // runs just to show the error.
    for (const Case& c : refused)
        EXPECT_NE(ErrorOf([&] { PackOf(Json::parse(c.pack), "pack.json", ThreeLevels()); }).find(c.error),
                  std::string::npos)
            << c.pack << ": " << ErrorOf([&] { PackOf(Json::parse(c.pack), "pack.json", ThreeLevels()); });
}

TEST(LevelGenerator, GoalEntriesBecomeTheLevelsGoals) {
    const Json pack = Json::parse(R"({"levels": [{"layout": "a"},
        {"layout": "a", "goal": {"title": "kings", "goalType": 0, "countTrigger": 3, "suit": 1, "cardNumber": 13}},
        {"layout": "a", "goal": {"title": "gift", "goalType": 1, "countTrigger": 2,
                                 "giftCardIDs": [{"First": 0, "Second": 1}]}}]})");
    const LevelPack p = PackOf(pack, "pack.json", ThreeLevels());
    EXPECT_FALSE(p.spiderData);
    ASSERT_EQ(p.goalData.levelGoals.size(), 2u);
    // GetGoalIndex turns a level into a place in levelGoals: level 1 has goal 0, level 2 has goal
    // 1, and -1 means that the level has none.
    EXPECT_EQ(p.goalData.GetGoalIndex(1), 0);
    EXPECT_EQ(p.goalData.GetGoalIndex(2), 1);
    EXPECT_EQ(p.goalData.GetGoalIndex(0), -1);
    EXPECT_EQ(p.goalData.levelGoals[0].goalType, GoalType::CollectCards);
    EXPECT_EQ(p.goalData.levelGoals[0].cardNumber, 13);
    EXPECT_EQ(p.goalData.levelGoals[1].goalType, GoalType::FindGift);
    ASSERT_EQ(p.goalData.levelGoals[1].giftCardIDs.size(), 1u);

    const auto read = ParseLevelPack(LevelPackText(p), "levels.json");
    ASSERT_EQ(read.goalData.levelGoals.size(), 2u);
    EXPECT_EQ(read.goalData.levelGoals[1].levelTrigger, 2);
    EXPECT_EQ(read.goalData.levelGoals[1].countTrigger, 2);

    // A deck has only four cards of a rank, so five are too many; a pyramid of base 4 has ids
    // 0..9, so card 40 is missing; levelTrigger comes from the entry's position and may not be
    // written; a goal has to be an object.
    const char* refused[] = {
        R"({"levels": [{"layout": "a", "goal": {"goalType": 0, "countTrigger": 5, "cardNumber": 2}}]})",
        R"({"levels": [{"layout": "a", "goal": {"goalType": 1, "countTrigger": 2, "giftCardIDs": [{"First": 0, "Second": 40}]}}]})",
        R"({"levels": [{"layout": "a", "goal": {"levelTrigger": 2, "goalType": 0, "countTrigger": 1}}]})",
        R"({"levels": [{"layout": "a", "goal": 3}]})",
    };
    for (const char* c : refused)
        EXPECT_NE(ErrorOf([&] { PackOf(Json::parse(c), "pack.json", ThreeLevels()); }).find("pack.json"),
                  std::string::npos)
            << c;
    // A list without boss or goal levels is written as before.
    const LevelPack plain = PackOf(Json::parse(R"({"levels": []})"), "pack.json", ThreeLevels());
    // With neither spider nor goals the pack's text must match the plain list's exactly, so no
    // empty members may be added.
    EXPECT_EQ(LevelPackText(plain), LevelListText(plain.levels));
}

}  // namespace
