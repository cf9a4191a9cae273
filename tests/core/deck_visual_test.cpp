/*
 * Checks the stock's picture: a stack of card backs, a counter that moves with the stack, and the
 * hint target. The fixture builds ten backs and a counter by hand and calls Setup once they are
 * wired. Tests then set or draw down the stock number and compare which backs are active, what the
 * counter says and where a drawn card would start. The tally test also runs frames, since its
 * animation needs time to pass.
 */
#include "core/deck_visual.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

namespace {

class DeckVisualTest : public ::testing::Test {
protected:
    static constexpr int N = 10;
    Engine::World world;
    Engine::GameObject& deck = Engine::GameObject::Create("deck");
    DeckVisual& visual = deck.AddComponent<DeckVisual>();
    Engine::GameObject& anchor = Engine::GameObject::Create("counterAnchor", &deck.transform());

    void SetUp() override {
        anchor.transform().localPosition = {0, 1, 0};
        visual.swapTextPosition = &anchor.transform();
        visual.swapsRemainingText =
            &Engine::GameObject::Create("counter", &deck.transform()).AddComponent<Engine::Text>();
        for (int i = 0; i < N; ++i) {
            auto& back = Engine::GameObject::Create("back" + std::to_string(i), &deck.transform());
            // Each back lies 0.05 above the one before, so index 0 is the lowest and index 9 the
            // highest.
            back.transform().localPosition = {0, 0.05f * i, 0};
            visual.cardsSpriteRenderers.push_back(&back.AddComponent<Engine::SpriteRenderer>());
        }
        // Called last, when the anchor, the counter and the backs are all in place.
        visual.Setup();
    }
    int VisibleBacks() const {
        int n = 0;
        // Adds each active flag as 0 or 1.
        for (auto* r : visual.cardsSpriteRenderers) n += r->gameObject().activeSelf();
        return n;
    }
    bool BackVisible(int i) const { return visual.cardsSpriteRenderers[i]->gameObject().activeSelf(); }
    float CounterY() const { return visual.swapsRemainingText->transform().position().y; }
};

TEST_F(DeckVisualTest, StackShowsAtMostItsBacksAndTheCounterFollowsTheTop) {
    // A stock larger than the stack shows all ten backs, and only the counter tells the real
    // number.
    visual.UpdateSwapsNumber(30);
    EXPECT_EQ(VisibleBacks(), N);
    EXPECT_EQ(visual.counterText(), "30");
    EXPECT_FLOAT_EQ(CounterY(), 1.f);

    visual.UpdateSwapsNumber(7);
    // A stock of s up to ten leaves indices 10 - s to 9 active. For 7 that is 3 to 9, which is why
    // index 3 is the one checked below.
    EXPECT_EQ(VisibleBacks(), 7);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(BackVisible(i)) << i;  // the bottom three go first
    EXPECT_TRUE(BackVisible(3));
    EXPECT_EQ(visual.counterText(), "7");
    // The counter drops one step for each hidden back, here three.
    EXPECT_FLOAT_EQ(CounterY(), 1.f - 3 * visual.swapTextDistance);
    // A drawn card starts from the top visible back.
    EXPECT_EQ(visual.SwapPosition(7), visual.cardsSpriteRenderers[3]->transform().position());
    EXPECT_EQ(visual.SwapPosition(30), visual.cardsSpriteRenderers[0]->transform().position());
    // Before any draw, the hint shakes the top back shown, not one hidden for the short stock.
    EXPECT_EQ(visual.GetHintTransform(), &visual.cardsSpriteRenderers[3]->transform());

    visual.UpdateSwapsNumber(0);
    EXPECT_EQ(VisibleBacks(), 0);
    EXPECT_FALSE(visual.textShown());
    EXPECT_EQ(visual.GetHintTransform(), nullptr);
}

TEST_F(DeckVisualTest, DrawsHideBacksOneByOneAndTheHintPointsAtTheTopBack) {
    // One more than the backs, so the first draw leaves exactly ten and hides nothing; the first
    // back disappears when the stock reaches 9.
    visual.UpdateSwapsNumber(N + 1);
    EXPECT_EQ(visual.GetHintTransform(), &visual.cardsSpriteRenderers[0]->transform());
    for (int s = N; s >= 1; --s) {
        visual.CardSwapped(s);
        EXPECT_EQ(VisibleBacks(), std::min(s, N)) << s;
        EXPECT_EQ(visual.counterText(), std::to_string(s));
    }
    // With one card left only the last index is still active.
    EXPECT_EQ(visual.GetHintTransform(), &visual.cardsSpriteRenderers[N - 1]->transform());
    visual.TurnVisualOff();
    EXPECT_EQ(VisibleBacks(), 0);
    EXPECT_FALSE(visual.textShown());

    visual.ResetUI();
    EXPECT_EQ(VisibleBacks(), N);
    // The reset shows a full pack of 52, not the number set at the start of the test.
    EXPECT_EQ(visual.counterText(), "52");
    EXPECT_TRUE(visual.textShown());
}

TEST_F(DeckVisualTest, TallyLiftsTheTopBacksOneByOneAndPutsThemBack) {
    Engine::HeadlessRunner run(world);
    visual.UpdateSwapsNumber(N);
    auto& top = *visual.cardsSpriteRenderers[N - 1];
    const Engine::Vector3 rest = top.transform().localPosition;
    std::vector<Engine::Vector3> started;
    // Step 0 lifts the last back, index 9. The callback gets that back's world position at once,
    // before any frame runs.
    visual.DeckAnimate(0, [&](Engine::Vector3 p) { started.push_back(p); });
    EXPECT_EQ(started, (std::vector<Engine::Vector3>{top.transform().position()}));
    EXPECT_FALSE(visual.textShown());
    EXPECT_EQ(visual.BackMaterial(N - 1), visual.additiveMaterial);

    // Part of the way through, the back has risen and started to fade.
    run.Seconds(0.25f);
    EXPECT_GT(top.transform().localPosition.y, rest.y);
    EXPECT_LT(top.GetAlpha(), 1.f);
    // After 0.55 seconds in all the back is hidden, with its position, alpha and material restored
    // so it can be shown again. Its neighbour has not been touched.
    run.Seconds(0.3f);
    EXPECT_FALSE(top.gameObject().activeSelf());
    EXPECT_EQ(top.transform().localPosition, rest);
    EXPECT_EQ(top.GetAlpha(), 1.f);
    EXPECT_EQ(visual.BackMaterial(N - 1), "");
    EXPECT_TRUE(visual.cardsSpriteRenderers[N - 2]->gameObject().activeSelf());
}

}  // namespace
