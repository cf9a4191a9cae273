// Cost of one frame's drawing bookkeeping and of one tap on a full level screen: 54 cards on
// the board and a three-canvas interface (top bar, booster row, a popup).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/draw_list_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/sorting_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"

using namespace Engine;

namespace {

// Objects are created without naming a world, so each benchmark declares its World before calling
// this. The three canvases hold 12 panels each: 36 buttons, 72 images and 36 labels besides the 54
// cards.
void BuildLevelScreen() {
    Screen::SetResolution(1080, 2340);
    const int card = SortingLayers::Add("Card");
    auto& cam = GameObject::Create("Main Camera").AddComponent<Camera>();
    cam.orthographicSize = 16;
    for (int i = 0; i < 54; ++i) {
        auto& obj = GameObject::Create("card " + std::to_string(i));
        // Nine columns by six rows: card 13 is in column 4, row 1, at (0, -2.5). The steps of 1
        // and 1.5 are smaller than the 2 by 2.8 tap targets, so neighbours overlap and a tap can
        // have several candidates.
        obj.transform().localPosition = {static_cast<float>(i % 9) - 4.f,
                                         static_cast<float>(i / 9) * 1.5f - 4.f, 0};
        auto& s = obj.AddComponent<SpriteRenderer>();
        s.spriteName = "CardBack";
        s.sortingLayerID = card;
        // A different order for each card leaves no ties between overlapping cards in the layer.
        s.sortingOrder = i;
        obj.AddComponent<TapTarget>().size = {2, 2.8f};
    }
    for (int c = 0; c < 3; ++c) {
        auto& canvas = GameObject::Create("canvas");
        canvas.AddComponent<Canvas>().sortingOrder = c;
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<CanvasGroup>();
        for (int b = 0; b < 12; ++b) {
            auto& panel = GameObject::Create("panel", &canvas.transform());
            auto& rt = panel.AddComponent<RectTransform>();
            rt.anchoredPosition = {static_cast<float>(b * 40), static_cast<float>(c * 300)};
            auto& button = panel.AddComponent<Button>();
            button.targetGraphic = &panel.AddComponent<Image>();
            GameObject::Create("icon", &panel.transform()).AddComponent<Image>().spriteName = "Joker";
            GameObject::Create("label", &panel.transform()).AddComponent<Text>().text = "12";
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    World world;
    BuildLevelScreen();
    // Kept outside the loop, so every pass fills the same list and constructing it is not timed.
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(list);
        benchmark::DoNotOptimize(list.sprites.data());
    }
}
BENCHMARK(BM_BuildDrawList);

// An idle frame: rebuilt, compared, found unchanged.
void BM_IdleDrawFrame(benchmark::State& state) {
    World world;
    BuildLevelScreen();
    DrawListSystem& draw = DrawListSystem::Get();
    // The first refresh takes in the newly built screen before timing starts; without it the first
    // timed pass would not be an idle one.
    draw.Refresh();
    for (auto _ : state) {
        draw.Refresh();
        benchmark::DoNotOptimize(draw.version());
    }
}
BENCHMARK(BM_IdleDrawFrame);

void BM_TapRaycast(benchmark::State& state) {
    World world;
    BuildLevelScreen();
    InputSystem& input = InputSystem::Get();
    // The point is halfway across the 1080 by 2340 screen and 70 pixels off its vertical middle.
    // Only the hit search is timed.
    for (auto _ : state) benchmark::DoNotOptimize(input.Raycast({540, 1100}));
}
BENCHMARK(BM_TapRaycast);

}  // namespace
