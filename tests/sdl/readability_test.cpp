// Labels and card indices stay readable (contrast at least 3:1, as the relative luminance of
// the two colours measures it): an open frozen card's rank and suit through its ice, white
// labels on the green button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/art/art_library.h"

namespace {

float Channel(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Art::Rgba& c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

class Readability : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
    Art::Fonts fonts{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};

    Art::PaintedSprite Paint(const std::string& name, int w, int h) {
        auto p = Art::PaintSprite(name, w, h, fonts);
        EXPECT_TRUE(p.has_value()) << name;
        return p ? *p : Art::PaintedSprite{Art::Image(1, 1), 0};
    }
};

// The card as the board draws it: the frozen face with the ice overlay over it.
TEST_F(Readability, OpenFrozenCardIndexShowsThroughTheIce) {
    constexpr int W = 100, H = 140;
    for (const char* face : {"7_Spades_Frozen", "Q_Hearts_Frozen", "10_Cross_Frozen"}) {
        SCOPED_TRACE(face);
        Art::PaintedSprite card = Paint(face, W, H);
        const Art::PaintedSprite ice = Paint("Ice", W, H);
        card.image.Draw(ice.image, card.margin - ice.margin, card.margin - ice.margin);
        // The top-left index, rank over suit.
        float darkest = 1, lightest = 0;
        for (int y = static_cast<int>(H * 0.03f); y < static_cast<int>(H * 0.24f); ++y)
            for (int x = static_cast<int>(W * 0.05f); x < static_cast<int>(W * 0.24f); ++x) {
                const Art::Rgba p = card.image.At(x + card.margin, y + card.margin);
                if (p.a < 0.99f) continue;
                const float l = Luminance(p);
                darkest = std::min(darkest, l);
                lightest = std::max(lightest, l);
            }
        EXPECT_GE(Contrast(darkest, lightest), 3.f);
    }
}

TEST_F(Readability, WhiteLabelsOnTheGreenButton) {
    const Art::PaintedSprite button = Paint("ButtonGreen", 320, 130);
    // Where a label's letters stand: the middle band of the button.
    float lightest = 0;
    for (int y = 50; y < 80; y += 5)
        for (int x = 60; x < 260; x += 10)
            lightest = std::max(lightest, Luminance(button.image.At(x + button.margin, y + button.margin)));
    EXPECT_GE(Contrast(1.f, lightest), 3.f);
}

}  // namespace
