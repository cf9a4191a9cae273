/*
 * Pins down when components receive their callbacks as objects are created, switched, reparented
 * and destroyed, and how transforms combine. Recorder components append tagged entries to one
 * shared list, and the tests compare that list with the exact expected order after calls and
 * frames. Some callbacks come directly from calls such as AddComponent, others only when the
 * runner steps a frame, so where a test clears the list decides what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

// Shared by the recorders of all tests here, so the fixture empties it before each one.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override {
        ++updates;
        calls.push_back(tag_ + ".Update");
    }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

// Claims the single slot on waking and gives it up on destruction. A later claimant finds the slot
// taken and its object is marked destroyed.
class Manager : public Component, public SingleInstance<Manager> {
protected:
    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    World world;
    HeadlessRunner run{world};
};

TEST_F(LifecycleTest, CallsArriveInEngineOrder) {
    auto& obj = GameObject::Create("a");
    auto& rec = obj.AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    run.Frames(2);
    // Start comes once, in the first frame and ahead of the first Update; the second frame adds
    // only an Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    calls.clear();
    obj.SetActive(false);
    run.Frame();
    obj.SetActive(true);
    run.Frame();
    // Reactivation repeats OnEnable but neither Awake nor Start, and the frame spent inactive
    // brings no Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update"}));
    calls.clear();
    GameObject::Destroy(obj);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    EXPECT_FALSE(rec.GetLifetime().Alive()) << "but callbacks stop at once";
    run.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndUpdatesInCreationOrder) {
    auto& parent = GameObject::Create("p");
    // Switched off before the child exists, so adding the child's component triggers no callback,
    // not even Awake.
    parent.SetActive(false);
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    auto& other = GameObject::Create("o");
    other.AddComponent<Recorder>("o");
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Drops the entries made by the activation itself, leaving only what the frame does. "c" comes
    // before "o" although it woke later, since order follows creation.
    calls.clear();
    run.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "c.Update", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto& rec = GameObject::Create("a").AddComponent<Recorder>("a");
    // Comes before the first frame, so Start has not run yet and stays pending while the component
    // is disabled.
    rec.SetEnabled(false);
    run.Frames(3);
    EXPECT_EQ(rec.updates, 0);
    rec.SetEnabled(true);
    run.Frame();
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    auto& parent = GameObject::Create("p");
    parent.AddComponent<Recorder>("p");
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    calls.clear();
    GameObject::Destroy(parent);
    run.Frame();
    // The whole subtree is disabled before anything in it gets OnDestroy, with the parent ahead of
    // the child in both passes.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.sceneManager().activeScene().objects().size(), 0u);
}

TEST_F(LifecycleTest, SecondManagerDestroysItself) {
    auto& first = GameObject::Create("m1").AddComponent<Manager>();
    auto& second = GameObject::Create("m2").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    // The second claim is made inside AddComponent, so its object is already marked here without a
    // frame having run.
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    GameObject::Destroy(first.gameObject());
    run.Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(LifecycleTest, TransformChainsPositionRotationAndScale) {
    auto& parent = GameObject::Create("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2, 1};
    auto& child = GameObject::Create("c", &parent.transform());
    child.transform().localPosition = {1, 0, 0};
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by the parent's (10, 0) to (10, 2).
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Takes a world position and works back through the parent: (-10, 0) turned by -90 degrees is
    // (0, 10), halved to a local (0, 5).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition.x, 0, 1e-5) << "world position stays on reparenting";
}

}  // namespace

namespace {
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& obj = GameObject::Create("a");
    obj.AddComponent<Recorder>("a");
    calls.clear();
    obj.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(obj.activeInHierarchy());
    obj.transform().SetParent(nullptr);
    EXPECT_TRUE(obj.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    hidden.SetActive(true);
    auto& child = GameObject::Create("c", &hidden.transform());
    // Switching off the parent leaves the child's own switch on; only the combined state through
    // the hierarchy turns false.
    hidden.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}
}  // namespace
