/*
 * Feeds argument lists to the option parser: accepted ones must leave the error empty, refused
 * ones must name the option or the reason in it.
 */
#include <gtest/gtest.h>

#include "app/game/options.h"

namespace {

TEST(GameOptions, CommandLinesAreReadOrRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string errorContains;  // empty: accepted
    };
    // Levels count from 1 on the command line, so 0 is refused just like a word. A draw list is
    // accepted together with a screenshot and refused alone.
    const Case cases[] = {
        {{}, ""},
        {{"--level", "3", "--data-dir", "/tmp/p"}, ""},
        {{"--screenshot", "a.png", "--after", "1.5", "--size", "720x1280", "--draw-list", "a.json"}, ""},
        {{"--level", "0"}, "--level"},
        {{"--level", "two"}, "--level"},
        {{"--level"}, "needs a value"},
        {{"--size", "720"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--after", "-1"}, "--after"},
        {{"--draw-list", "a.json"}, "--screenshot"},
        {{"--fullscreen"}, "unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Errors are matched by a fragment, so their wording may change as long as the fragment
        // stays.
        ParsedOptions p = ParseGameOptions(c.args);
        if (c.errorContains.empty())
            EXPECT_EQ(p.error, "");
        else
            EXPECT_NE(p.error.find(c.errorContains), std::string::npos) << p.error;
    }
    GameOptions o = ParseGameOptions({"--level", "3", "--size", "720x1280", "--after", "1.5"}).options;
    EXPECT_EQ(o.level, 2);  // players count from 1
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_FLOAT_EQ(o.after, 1.5f);
    EXPECT_TRUE(ParseGameOptions({"--help"}).options.help);
    EXPECT_NE(GameUsage().find("--screenshot"), std::string::npos);
}

}  // namespace
