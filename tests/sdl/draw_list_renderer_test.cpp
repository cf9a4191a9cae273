#include "platform/sdl/draw_list_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/draw_list.h"
#include "platform/engine/world.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "shell/art/art_library.h"
#include "shell/art/palette.h"
#include "shell/art/table_presenter.h"

namespace {

using Engine::DrawList;
using Engine::UIDraw;

constexpr int W = 270, H = 480;

class DrawListRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
    DrawListRendererTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        art = std::make_unique<PeaksSdl::SpriteCache>(renderer, library);
        texts = std::make_unique<PeaksSdl::TextCache>(renderer, fonts);
        drawer = std::make_unique<PeaksSdl::DrawListRenderer>(renderer, *art, *texts);
        list.screenWidth = W;
        list.screenHeight = H;
        list.hasCamera = true;
        list.camera.visibleRect = {-5, -H / 54.f, 10, H / 27.f};  // 27 pixels a unit, centred
    }
    ~DrawListRendererTest() override {
        drawer.reset();
        texts.reset();
        art.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Art::Rgba Pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    static bool Near(Art::Rgba a, Art::Rgba b, float tol) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }
    // The list as the game hands it over: with the table under it and the cards' shadows.
    DrawList Presented() const {
        DrawList presented = list;
        Art::TablePresenter::Present(presented);
        return presented;
    }
    Engine::SpriteDraw Card(const std::string& name, Engine::Vector3 at, float rotation = 0,
                            float scale = 1) {
        Engine::SpriteDraw s;
        s.spriteName = name;
        s.position = at;
        s.rotation = rotation;
        s.size = {2 * scale, 2.8f * scale};
        s.color = Engine::Color::White();
        return s;
    }

    Engine::World world;  // the drawing layers live in the world
    Art::Fonts fonts{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    Art::ArtLibrary library{fonts};
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<PeaksSdl::SpriteCache> art;
    std::unique_ptr<PeaksSdl::TextCache> texts;
    std::unique_ptr<PeaksSdl::DrawListRenderer> drawer;
    DrawList list;
};

TEST_F(DrawListRendererTest, WorldSpritesLandWhereTheCameraPutsThem) {
    list.sprites.push_back(Card("CardBack", {-2, 4, 0}));        // upright: 54 x 76 px around (81, 132)
    list.sprites.push_back(Card("CardBack", {2, -4, 0}, 90.f));  // turned: 76 x 54 px around (189, 348)
    drawer->Render(Presented(), W, H);
    // The back's blue, its gold lattice or its cream border: colours the table never has. A few
    // pixels around the point, so a thin lattice line cannot hide the card.
    auto isCard = [&](int x, int y) {
        for (auto [dx, dy] : {std::pair{0, 0}, {-3, 0}, {3, 0}, {0, -3}, {0, 3}}) {
            Art::Rgba p = Pixel(x + dx, y + dy);
            if (p.b - p.g > 0.2f || (p.r > 0.6f && p.g > 0.45f) || Near(p, Art::Palette::Cream, 0.1f))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(isCard(81 - 18, 132 - 30));
    EXPECT_FALSE(isCard(81 + 40, 132));  // beside the upright card: table
    EXPECT_TRUE(isCard(189 + 32, 348));  // the turned card is wide
    EXPECT_FALSE(isCard(189, 348 + 34));
    // The table lies everywhere else, teal near the top.
    EXPECT_TRUE(Near(Pixel(W / 2, 12), Art::Palette::TableTop, 0.12f));
}

TEST_F(DrawListRendererTest, InterfaceRectanglesFillsAndTexts) {
    UIDraw plain;
    plain.kind = UIDraw::Kind::Image;
    plain.screenRect = {10, 10, 50, 20};  // bottom-left origin
    plain.color = {1, 0, 0, 1};
    list.ui.push_back(plain);
    UIDraw bar;
    bar.kind = UIDraw::Kind::Image;
    bar.spriteName = "ScoreBarFill";
    bar.imageType = Engine::Image::Type::Filled;
    bar.fillAmount = 0.5f;
    bar.screenRect = {100, 400, 100, 30};
    bar.color = Engine::Color::White();
    list.ui.push_back(bar);
    UIDraw label;
    label.kind = UIDraw::Kind::Text;
    label.text = "Level 12";
    label.fontSizePixels = 20;
    label.bold = true;
    label.screenRect = {20, 200, 200, 40};
    label.color = Engine::Color::White();
    list.ui.push_back(label);
    PeaksSdl::FrameStats stats = drawer->Render(Presented(), W, H);
    EXPECT_EQ(stats.uiImages, 2);
    EXPECT_EQ(stats.texts, 1);

    EXPECT_TRUE(Near(Pixel(35, H - 20), {1, 0, 0, 1}, 0.02f));
    // Half a bar: gold on the left half, table on the right.
    Art::Rgba left = Pixel(130, H - 415), right = Pixel(180, H - 415);
    EXPECT_GT(left.r, 0.6f);
    EXPECT_GT(left.r, left.b + 0.25f);
    EXPECT_LT(right.r, 0.35f);
    int white = 0;
    for (int y = H - 240; y < H - 200; ++y)
        for (int x = 20; x < 220; ++x) white += Near(Pixel(x, y), {1, 1, 1, 1}, 0.1f);
    EXPECT_GT(white, 60);
}

TEST_F(DrawListRendererTest, NewSizesBeyondTheFrameBudgetAreStretchedThenDrawnExactly) {
    list.sprites.push_back(Card("7_Hearts", {0, 0, 0}));
    EXPECT_TRUE(drawer->Render(Presented(), W, H).complete());
    drawer->paintBudgetPixels = 1;  // nothing new once the frame has drawn one sprite
    list.sprites.push_back(Card("7_Hearts", {2, 3, 0}, 0, 1.15f));
    list.sprites.push_back(Card("7_Hearts", {-2, 3, 0}, 0, 1.3f));
    PeaksSdl::FrameStats first = drawer->Render(Presented(), W, H);
    // Only the first new texture of the frame is drawn (the shadow of the second card); the other
    // three stand in at the size drawn before.
    EXPECT_EQ(first.painted, 1);
    EXPECT_EQ(first.stretched, 3);
    EXPECT_FALSE(first.complete());
    // The loop draws again until every size is exact.
    int frames = 0;
    while (!drawer->Render(Presented(), W, H).complete() && frames < 10) ++frames;
    EXPECT_LT(frames, 10);
}

TEST_F(DrawListRendererTest, RedrawingOnlyWhatChangedGivesTheSamePictureAsDrawingItAll) {
    for (int i = 0; i < 6; ++i)
        list.sprites.push_back(Card(i % 2 ? "CardBack" : "9_Spades", {-3.f + i, 1.f - 0.5f * i, 0}));
    UIDraw label;
    label.kind = UIDraw::Kind::Text;
    label.text = "Level 3";
    label.fontSizePixels = 18;
    label.screenRect = {10, 440, 120, 30};
    label.color = Engine::Color::White();
    list.ui.push_back(label);
    auto pixels = [&] {
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        return std::vector<uint8_t>(p, p + surface->pitch * H);
    };
    EXPECT_FLOAT_EQ(drawer->RenderChanges(Presented(), W, H).redrawnShare,
                    1.f);  // the first frame draws it all

    // One card turns a little, as a hint shakes it: only its corner of the screen is drawn again.
    list.sprites[2].rotation = 12;
    const float share = drawer->RenderChanges(Presented(), W, H).redrawnShare;
    EXPECT_GT(share, 0.f);
    EXPECT_LT(share, 0.2f);
    list.ui[0].text = "Level 4";
    drawer->RenderChanges(Presented(), W, H);
    const std::vector<uint8_t> partly = pixels();
    EXPECT_FLOAT_EQ(drawer->RenderChanges(Presented(), W, H).redrawnShare,
                    0.f);  // nothing new: nothing drawn

    // The same frame drawn whole by a renderer that saw no earlier frame.
    PeaksSdl::DrawListRenderer fresh(renderer, *art, *texts);
    EXPECT_FLOAT_EQ(fresh.RenderChanges(Presented(), W, H).redrawnShare, 1.f);
    EXPECT_TRUE(partly == pixels());
}

}  // namespace
