/*
 * Checks buttons, toggles and the shared alpha interface through simulated taps on a real canvas.
 * The fixture builds a widget with an image as its target graphic, Tap sends a press and release
 * through the input system, and listeners record what the widget reports. Frames are run only
 * where a change needs one to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_system.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    World world;
    HeadlessRunner run{world};
    // Built by a lambda called on the spot, since the member is a reference and the canvas
    // component has to be added as well. It relies on the world declared above it.
    GameObject& canvas = []() -> GameObject& {
        auto& c = GameObject::Create("canvas");
        c.AddComponent<Canvas>();
        return c;
    }();
    // Widgets fill the canvas, so a tap anywhere reaches them.
    template <typename T>
    T& Widget(const char* name) {
        auto& obj = GameObject::Create(name, &canvas.transform());
        auto& w = obj.template AddComponent<T>();
        w.targetGraphic = &obj.template AddComponent<Image>();
        return w;
    }
    void Tap() { InputSystem::Get().TapAtScreen({10, 10}); }
};

TEST_F(WidgetTest, ButtonCallsListenersInSubscriptionOrder) {
    Button& button = Widget<Button>("button");
    std::vector<std::string> calls;
    // An empty component whose only use is to lend its lifetime to a subscription.
    struct Listener : Component {};
    auto& owner = GameObject::Create("popup").AddComponent<Listener>();
    button.onClick.Subscribe([&] { calls.push_back("first"); });
    button.onClick.Subscribe(owner.GetLifetime(), [&] { calls.push_back("owned"); });
    const auto third = button.onClick.Subscribe([&] { calls.push_back("third"); });
    button.onClick.Subscribe([&] { calls.push_back("last"); });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned", "third", "last"}));

    calls.clear();
    button.onClick.Unsubscribe(third);
    GameObject::Destroy(owner.gameObject());
    // The frame lets the destruction take effect. The owned listener then goes with its owner, the
    // third one by its handle, and the others keep their order.
    run.Frame();
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST_F(WidgetTest, ToggleFlipsAndShowsItsMark) {
    Toggle& toggle = Widget<Toggle>("music");
    auto& mark = GameObject::Create("mark", &toggle.transform()).AddComponent<Image>();
    // The mark lies over the toggle and would otherwise be hit by the tap in its place.
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    std::vector<bool> values;
    toggle.onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    run.Frame();
    EXPECT_TRUE(mark.enabled());

    Tap();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    toggle.SetIsOn(false);  // no change, no event
    // Changes the state and the mark but raises no event.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.enabled());
    toggle.interactable = false;
    Tap();
    // One event in all, from the first tap: the later calls and the tap on the disabled toggle add
    // none.
    EXPECT_EQ(values, std::vector<bool>{false});
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetTest, EveryFadeableDrivesItsAlpha) {
    auto& obj = GameObject::Create("thing", &canvas.transform());
    std::vector<Fadeable*> fadeables{&obj.AddComponent<SpriteRenderer>(), &obj.AddComponent<Image>(),
                                     &obj.AddComponent<Text>(), &obj.AddComponent<CanvasGroup>()};
    for (Fadeable* f : fadeables) {
        // All four sit on one object, so this also shows that fading one leaves the others at 1.
        EXPECT_FLOAT_EQ(f->GetAlpha(), 1);
        f->SetAlpha(0.25f);
        EXPECT_FLOAT_EQ(f->GetAlpha(), 0.25f);
    }
    // The value must reach the field each component keeps its alpha in, not just a copy behind the
    // interface.
    EXPECT_FLOAT_EQ(obj.GetComponent<SpriteRenderer>()->color.a, 0.25f);
    EXPECT_FLOAT_EQ(obj.GetComponent<CanvasGroup>()->alpha, 0.25f);
}

}  // namespace
