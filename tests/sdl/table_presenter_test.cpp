#include "shell/art/table_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/draw_list_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/sorting_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"

namespace {

Engine::SpriteRenderer& Sprite(const std::string& name, Engine::Vector3 at, const char* layer, int order) {
    auto& s = Engine::GameObject::Create(name).AddComponent<Engine::SpriteRenderer>();
    s.spriteName = name;
    s.size = {2, 2.8f};
    s.SetSortingLayerName(layer);
    s.sortingOrder = order;
    s.transform().localPosition = at;
    return s;
}

// The game's table in the frame as collected: the table picture fills the screen under
// everything, each card (and nothing else) has its shadow right under it in the sorted list, and
// a card flying on the swap layer casts its shadow further away and fainter.
TEST(TablePresenter, TheTableLiesUnderEverythingAndEachCardCastsItsShadow) {
    Engine::World world;
    Engine::Screen::SetResolution(270, 480);
    Engine::SortingLayers::Add("Card");
    Engine::SortingLayers::Add("SwapCardAnim");
    Engine::GameObject::Create("camera").AddComponent<Engine::Camera>().isMain = true;
    Sprite("Coin", {1, 1, 0}, "Card", 1);
    Sprite("CardBack", {0, 0, 0}, "Card", 2);
    Sprite("7_Hearts", {-1, -1, 0}, "SwapCardAnim", 0);
    Art::ShowTable();
    Engine::DrawListSystem::Get().Refresh();
    const Engine::DrawList& list = Engine::DrawListSystem::Get().current();

    ASSERT_EQ(list.backdrop.size(), 1u);
    EXPECT_EQ(list.backdrop[0].spriteName, "Table");
    EXPECT_EQ(list.backdrop[0].screenRect, (Engine::Rect{0, 0, 270, 480}));

    std::vector<std::string> names;
    for (const Engine::SpriteDraw& s : list.sprites) names.push_back(s.spriteName);
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "CardShadow", "CardBack", "CardShadow", "7_Hearts"}));
    const Engine::SpriteDraw &resting = list.sprites[1], &flying = list.sprites[3];
    // Down the screen by a share of the card's width; the flying one also aside and larger.
    EXPECT_NEAR(resting.position.y, -0.035f * 2, 1e-4f);
    EXPECT_FLOAT_EQ(resting.position.x, 0.f);
    EXPECT_FLOAT_EQ(resting.size.x, 2.f);
    EXPECT_NEAR(flying.position.y, -1 - 0.11f * 2, 1e-4f);
    EXPECT_NEAR(flying.position.x, -1 + 0.05f * 2, 1e-4f);
    EXPECT_FLOAT_EQ(flying.size.x, 2 * 1.06f);
    EXPECT_LT(flying.color.a, resting.color.a);
}

}  // namespace
