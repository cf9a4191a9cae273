#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/level_list.h"
#include "shell/art/catalog.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
    float r, g, b;
    float max() const { return std::max({r, g, b}); }
    float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Paper, ice, the back's blue or its gold lattice: the table is dark (no channel above 0.5) and
// never that blue.
bool IsCardColour(Pixel p) {
    return p.max() > 0.52f || p.b - p.g > 0.2f;
}

class Png {
public:
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    Pixel At(float fx, float fy) const {
        int x = std::clamp(static_cast<int>(fx), 0, s_->w - 1),
            y = std::clamp(static_cast<int>(fy), 0, s_->h - 1);
        const auto* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }

private:
    SDL_Surface* s_ = nullptr;
};

// Runs the game as CI does: offscreen, silent, software rendering (without loading EGL, which
// the software renderer does not use).
void Screenshot(int level, const fs::path& dir, int w, int h) {
    std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
        "SDL_VIDEO_EGL_DRIVER=none '" +
        std::string(PEAKS_GAME_BINARY) + "' --level " + std::to_string(level + 1) + " --size " +
        std::to_string(w) + "x" + std::to_string(h) + " --after 8 --seed 1 --data-dir '" + dir.string() +
        "' --screenshot '" + (dir / "shot.png").string() + "' --draw-list '" + (dir / "shot.json").string() +
        "' > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

class ScreenshotSmoke : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("peaks-smoke-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(ScreenshotSmoke, CardsOfTheLevelAreDrawnWhereItsPositionsSayOnTheTable) {
    const int levelIndex = GetParam();
    const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    ASSERT_LT(levelIndex, static_cast<int>(levels.size()));
    const LevelDefinition& level = levels[levelIndex];
    Screenshot(levelIndex, dir, 540, 960);
    Png png((dir / "shot.png").string());
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.w(), 540);
    ASSERT_EQ(png.h(), 960);
    nlohmann::json frame = nlohmann::json::parse(std::ifstream(dir / "shot.json"));

    // The board's cards: card art on the card layer, drawn in the order of their ids.
    std::map<int, nlohmann::json> drawn;
    for (const auto& s : frame["sprites"]) {
        if (s["layer"] != "Card" || !Art::IsCardSprite(s["sprite"])) continue;
        EXPECT_TRUE(drawn.emplace(s["order"].get<int>(), s).second)
            << "card " << s["order"] << " drawn twice";
    }
    ASSERT_EQ(drawn.size(), level.cards.size());

    // One scale and offset take every level position to where its card is drawn (y turned down).
    double mx = 0, my = 0, sx = 0, sy = 0;
    for (const CardData& c : level.cards) {
        ASSERT_TRUE(drawn.count(c.cardID)) << "card " << c.cardID << " missing";
        mx += c.position.x, my += c.position.y;
        sx += drawn[c.cardID]["x"].get<double>(), sy += drawn[c.cardID]["y"].get<double>();
    }
    const double n = static_cast<double>(level.cards.size());
    mx /= n, my /= n, sx /= n, sy /= n;
    double num = 0, den = 0;
    for (const CardData& c : level.cards) {
        double X = c.position.x - mx, Y = -(c.position.y - my);
        num += X * (drawn[c.cardID]["x"].get<double>() - sx) + Y * (drawn[c.cardID]["y"].get<double>() - sy);
        den += X * X + Y * Y;
    }
    ASSERT_GT(den, 0);
    const double scale = num / den;
    EXPECT_GT(scale, 5);  // pixels per world unit: a readable board
    for (const CardData& c : level.cards) {
        const auto& s = drawn[c.cardID];
        double ex = sx + scale * (c.position.x - mx), ey = sy - scale * (c.position.y - my);
        EXPECT_NEAR(s["x"].get<double>(), ex, 1.5) << "card " << c.cardID;
        EXPECT_NEAR(s["y"].get<double>(), ey, 1.5) << "card " << c.cardID;
        double w = s["width"], h = s["height"];
        EXPECT_GT(w, 30);
        EXPECT_NEAR(w / h, 5.0 / 7.0, 0.02);
        EXPECT_LE(s["x"].get<double>() + w / 2, 540 + 1);
        EXPECT_GE(s["x"].get<double>() - w / 2, -1);
        // Just under the card's top edge, in the middle (what no row below covers and no index
        // reaches), the picture shows the card, never the table. A few pixels across, so one thin
        // lattice line cannot hide it.
        const double rad = -s["rotation"].get<double>() * 3.14159265 / 180;
        bool seen = false;
        for (double ox = -0.06 * w; ox <= 0.06 * w; ox += 0.03 * w) {
            const double oy = -0.38 * h;
            Pixel p =
                png.At(static_cast<float>(s["x"].get<double>() + ox * std::cos(rad) - oy * std::sin(rad)),
                       static_cast<float>(s["y"].get<double>() + ox * std::sin(rad) + oy * std::cos(rad)));
            seen = seen || IsCardColour(p);
        }
        EXPECT_TRUE(seen) << "card " << c.cardID << " not seen in the picture";
    }

    // The table: teal towards the top, indigo towards the bottom, dark everywhere at the edges.
    for (float fy : {0.3f, 0.5f, 0.7f}) {
        for (float fx : {0.01f, 0.99f}) {
            Pixel p = png.At(fx * 539, fy * 959);
            EXPECT_LT(p.max(), 0.45f);
            EXPECT_GE(p.b, p.r);
        }
    }
    Pixel high = png.At(4, 0.25f * 959), low = png.At(4, 0.8f * 959);
    EXPECT_GT(high.g - high.r, low.g - low.r);  // greener above
    EXPECT_GT(low.b - low.g, high.b - high.g);  // bluer below
}

// The first level, and the classic three peaks.
INSTANTIATE_TEST_SUITE_P(Levels, ScreenshotSmoke, ::testing::Values(0, 3));

}  // namespace
