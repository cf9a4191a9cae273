/*
 * Checks how a coin amount is turned into text and how the displayed number runs from an old
 * amount to a new one. The fixture steps the counter one frame at a time, so the tests can pin the
 * exact frame on which a count ends or is dropped.
 */
#include "core/coins_ui.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

namespace {

TEST(CoinsUITest, CounterText) {
    // Amounts up to 10000 are written in full. Above that they become thousands rounded to one
    // decimal, with a zero decimal dropped: 12350 is 12.35 and gives 12.4k, while 99999 rounds up
    // to 100k.
    const struct {
        std::int32_t coins;
        const char* text;
    } cases[] = {
        {0, "0"},        {75, "75"},       {9999, "9999"},       {10000, "10000"},
        {10001, "10k"},  {10050, "10.1k"}, {12345, "12.3k"},     {12350, "12.4k"},
        {99999, "100k"}, {250000, "250k"}, {1234567, "1234.6k"},
    };
    for (const auto& c : cases) EXPECT_EQ(CoinsUI::FormatCoins(c.coins), c.text) << c.coins;
}

class CoinsCountTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::HeadlessRunner run{world};
    // Create is given no world, so the world must be declared above this.
    CoinsUI& ui = Engine::GameObject::Create("coins").AddComponent<CoinsUI>();
};

TEST_F(CoinsCountTest, FirstAmountIsShownAtOnceThenChangesCountOverFiftyFrames) {
    ui.UpdateCoins(1000, true);
    EXPECT_EQ(ui.coinsText(), "1000");
    ui.UpdateCoins(9000, true);
    EXPECT_EQ(ui.coinsText(), "1000");  // frame 0 of the count
    std::vector<std::string> shown;
    for (int i = 0; i < 49; ++i) {
        run.Frame();
        shown.push_back(ui.coinsText());
    }
    EXPECT_EQ(shown.front(), std::to_string(CoinsUI::CountValue(1000, 9000, 1)));
    EXPECT_EQ(shown.back(), "8998");  // the ease at 49/60 is not quite there
    EXPECT_TRUE(ui.IsCounting());
    run.Frame();
    EXPECT_EQ(ui.coinsText(), "9000");
    EXPECT_FALSE(ui.IsCounting());
}

TEST_F(CoinsCountTest, LargeWalletAndUnanimatedUpdatesStopARunningCount) {
    ui.UpdateCoins(100, false);
    ui.UpdateCoins(500, true);
    run.Frames(3);
    ui.UpdateCoins(20000, true);
    EXPECT_EQ(ui.coinsText(), "20k");
    EXPECT_FALSE(ui.IsCounting());
    // Longer than a whole fifty-frame count, so a count to 500 still running would show up here.
    run.Frames(60);
    EXPECT_EQ(ui.coinsText(), "20k");
    ui.UpdateCoins(42, false);
    EXPECT_EQ(ui.coinsText(), "42");
}

}  // namespace
