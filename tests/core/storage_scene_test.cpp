#include <gtest/gtest.h>

#include "core/card.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/camera.h"
#include "platform/engine/input_system.h"
#include "platform/engine/screen.h"
#include "support/game_harness.h"

namespace {

using Harness::GameHarness;

// In the real game scene the slot's button sits over the slot's world place, so a tap where the
// stored card lies reaches it, before and after the device turns.
TEST(StorageSceneTest, TheSlotIsTappedWhereItsCardLies) {
    GameHarness h(Harness::BoardFixtureLevels());
    h.game().UnlockStorage();
    h.Start(2);
    StorageCard& storage = *h.scene().storage;
    ASSERT_TRUE(storage.IsUnlocked());

    auto tapOverSlot = [&] {
        const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(storage.SlotPosition());
        return Engine::InputSystem::Get().TapAtScreen({screen.x, screen.y});
    };
    Card& first = h.Swap();
    const int stock = h.Stock();
    EXPECT_EQ(tapOverSlot().object, h.scene().storageButton);
    h.Settle();
    EXPECT_TRUE(storage.IsCardStored());
    EXPECT_EQ(storage.storageCard, &first);
    EXPECT_EQ(h.Stock(), stock - 1);
    EXPECT_EQ(first.transform().position(), storage.SlotPosition());

    Engine::Screen::RotateDevice(Engine::ScreenOrientation::LandscapeLeft);
    h.game().Frames(3);
    EXPECT_EQ(tapOverSlot().object, h.scene().storageButton);
    h.Settle();
    EXPECT_FALSE(storage.IsCardStored());
    EXPECT_EQ(&h.Swap(), &first);
}

}  // namespace
