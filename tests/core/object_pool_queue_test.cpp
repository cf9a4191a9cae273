/*
 * Checks that the pool builds its first objects through the caller's factory, hands them out
 * hidden and already placed, and refills by a fixed step when empty.
 */
#include "core/object_pool_queue.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

struct Effect : Engine::Component {};

TEST(ObjectPoolQueueTest, BuildsHiddenObjectsAndGrowsByFiveWhenDry) {
    Engine::World world;
    Engine::GameObject& parent = Engine::GameObject::Create("effects");
    int built = 0;
    ObjectPoolQueue<Effect> pool(
        [&](Engine::Transform* p) -> Engine::GameObject& {
            ++built;
            auto& obj = Engine::GameObject::Create("effect", p);
            obj.AddComponent<Effect>();
            return obj;
        },
        2, {1, 2, 0}, 30, &parent.transform());
    // Both objects exist before the first Spawn.
    ASSERT_EQ(built, 2);
    Effect& a = pool.Spawn();
    EXPECT_FALSE(a.gameObject().activeSelf());  // the caller shows it
    EXPECT_EQ(a.transform().position(), (Engine::Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a.transform().rotation(), 30);
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    pool.Spawn();
    pool.Spawn();  // dry: five more
    EXPECT_EQ(built, 2 + ObjectPoolQueue<Effect>::increaseAmount);
    // Two built and two spawned leave none; the third spawn builds five and takes one, so four
    // remain.
    EXPECT_EQ(pool.Count(), 4u);
    pool.Despawn(a);
    EXPECT_EQ(pool.Count(), 5u);
}

}  // namespace
