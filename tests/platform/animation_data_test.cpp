/*
 * Checks how animation lengths are read from JSON and whether the game's own data covers what the
 * game plays. The first tests parse small inline strings and look at the lookups or the error text
 * they produce. The last one goes through the default library instead, so it depends on real data
 * and can fail after an edit to that data alone. Errors arrive as AnimationDataError, whose text
 * starts with the source name given to the parser or loader.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/skeleton_data.h"

using namespace Engine;

namespace {

// A skeleton without animations still counts, so "web" brings the size to 2. Lookups are
// case-sensitive: "Tap" is found, "tap" gives an empty optional, and an unknown skeleton gives a
// null pointer.
TEST(SkeletonDataTest, ParsesSkeletonsAndTheirAnimationLengths) {
    const auto lib =
        SkeletonDataLibrary::Parse(R"({"card": {"Tap": 0.9, "Deal": 0.5}, "web": {}})", "test.json");
    EXPECT_EQ(lib.size(), 2u);
    auto card = lib.Find("card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->name(), "card");
    EXPECT_FLOAT_EQ(card->FindAnimation("Tap").value(), 0.9f);
    EXPECT_FALSE(card->FindAnimation("tap").has_value());
    EXPECT_EQ(lib.Find("spider"), nullptr);
}

// The cases go from the outside in: broken syntax, wrong top level, wrong skeleton value, wrong
// length type, then a length out of range. Zero is refused as well as negative numbers.
TEST(SkeletonDataTest, BadDataNamesTheFileAndTheMember) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"card": {"Tap": 0.9)", "anims.json: not valid JSON"},
        {R"(["card"])", "anims.json: expected an object of skeletons"},
        {R"({"card": 0.9})", "anims.json: \"card\": expected an object of animation lengths"},
        {R"({"card": {"3.Revel_(tap)_card": "0.9"}})",
         "anims.json: \"card\".\"3.Revel_(tap)_card\": expected a length in seconds"},
        {R"({"ice": {"Idle": 2, "Off": -1}})",
         "anims.json: \"ice\".\"Off\": length must be more than 0 seconds"},
        {R"({"ice": {"Off": 0}})", "anims.json: \"ice\".\"Off\": length must be more than 0 seconds"},
    };
    for (const Case& c : cases) {
        try {
            SkeletonDataLibrary::Parse(c.json, "anims.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AnimationDataError& e) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. The parser may add details after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(SkeletonDataTest, AMissingFileIsReportedByPath) {
    try {
        SkeletonDataLibrary::LoadFile("/nonexistent/animations.json");
        ADD_FAILURE();
    } catch (const AnimationDataError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/animations.json: cannot be read");
    }
}

// The names the game plays must all be in the game's file, spelled exactly.
TEST(SkeletonDataTest, TheGameFileHoldsEveryAnimationTheGamePlays) {
    const struct {
        const char* skeleton;
        std::vector<const char*> animations;
    } needed[] = {
        {"card",
         {"1.Start_(fall to the field)", "2.Start_(fall to the field)_with open card", "3.Revel_(tap)_card",
          "4.Reveal_(new card)_from deck", "5.Revel_card_behind_tapped_card", "9. Close card",
          "8.Frozen Card reveal"}},
        {"ice", {"Action", "Action_New", "Idle", "Off", "Reveal"}},
        {"spiderweb", {"In", "Out"}},
        {"key", {"In", "Action", "Idle"}},
        {"lock", {"In", "Action", "Idle"}},
        {"spider", {"1.In", "4.Out", "2.Idle", "3.Action", "Touch_action"}},
        {"bomb", {"Bomb"}},
        {"combo_shield", {"IN", "Out", "Action"}},
        {"chest", {"1.Idle", "2.Open", "3.Open_Idle", "4.Close", "5.Off", "6.Open-Close"}},
        {"loading_curtain", {"Off", "1.Start", "2.End"}},
        {"small_loading", {"animation"}},
        {"map_character", {"Idle", "Next_level_IN", "Next_level_OUT", "Off"}},
        {"character", {"Start", "StarCollected"}},
        {"level_popup_frame", {"1.Level_start.quit", "1.Level_start.quit (red banner)"}},
        {"continue_button", {"animation"}},
    };
    const SkeletonDataLibrary& lib = SkeletonDataLibrary::Default();
    for (const auto& n : needed) {
        auto data = lib.Find(n.skeleton);
        // A missing skeleton ends the test here because the next line dereferences the pointer.
        // Missing animations only use EXPECT, so one run lists them all for the skeletons it
        // reaches.
        ASSERT_TRUE(data) << n.skeleton;
        for (const char* a : n.animations) EXPECT_TRUE(data->FindAnimation(a)) << n.skeleton << " / " << a;
    }
    // Lengths the game's timing relies on: the tap matches the card's 0.9 s flight to the
    // pile, draws and deals take half a second, the frozen continue button stops at 1.5 s.
    EXPECT_FLOAT_EQ(*lib.Find("card")->FindAnimation("3.Revel_(tap)_card"), 0.9f);
    EXPECT_FLOAT_EQ(*lib.Find("card")->FindAnimation("4.Reveal_(new card)_from deck"), 0.5f);
    EXPECT_FLOAT_EQ(*lib.Find("card")->FindAnimation("1.Start_(fall to the field)"), 0.5f);
    EXPECT_GT(*lib.Find("continue_button")->FindAnimation("animation"), 1.5f);
    // The key and lock idle loops start at a random whole second below half their length.
    EXPECT_GE(static_cast<int>(*lib.Find("key")->FindAnimation("Idle")) / 2, 2);
}

}  // namespace
