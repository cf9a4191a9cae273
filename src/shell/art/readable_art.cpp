/*
 * Paints two pieces meant to stay legible: a thin ice sheet whose white gathers at the rim, and a
 * button in a darkened primary colour handed to PaintButton.
 */
#include "shell/art/readable_art.h"

#include <algorithm>

#include "shell/art/card_art.h"
#include "shell/art/palette.h"
#include "shell/art/ui_art.h"

namespace Art {

namespace {
constexpr float SheetAlpha = 0.16f;
constexpr float RimAlpha = 0.95f;
}  // namespace

void PaintClearIce(Canvas& cv) {
    const float w = cv.w();
    const Box b = cv.box;
    const Shape body = RoundRect(b, w * 0.08f);
    // The clip holds until PopClip; the shine streak needs it, since its top right corner lies
    // past the card's right edge.
    cv.image.PushClip(body);
    cv.image.Fill(body, Linear(cv.At(0, 0), cv.At(1, 1), Palette::Ice.Lighter(0.3f).WithAlpha(SheetAlpha),
                               Palette::Ice.WithAlpha(SheetAlpha * 1.5f)));
    // The rim: a bright edge and a thin frost band, jagged on its inner side.
    std::vector<Vec> jag;
    const int perSide = 9;
    // The counter k runs on across all four sides, so each point takes its own noise index, and
    // the hash repeats the same rim on every paint.
    auto depth = [&](int i) { return w * (0.02f + 0.025f * Hash01(0x1CE, static_cast<uint32_t>(i))); };
    int k = 0;
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x0 + b.width() * i / perSide, b.y0 + depth(k)});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x1 - depth(k), b.y0 + b.height() * i / perSide});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x1 - b.width() * i / perSide, b.y1 - depth(k)});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x0 + depth(k), b.y1 - b.height() * i / perSide});
    cv.image.Fill(Subtract(body, Polygon(jag)), Palette::White.WithAlpha(0.55f));
    // At w = 200 the line is centred 3.6 px inside the edge and covers 1.2 to 6 px; below w = 50
    // the 0.6 px floor takes over.
    cv.image.Fill(Outline(Grow(body, -w * 0.018f), std::max(0.6f, w * 0.012f)),
                  Palette::White.WithAlpha(RimAlpha));
    // A shine streak across the lower right, clear of the top-left index.
    const float x = b.x0 + b.width() * 0.95f;
    cv.image.Fill(Polygon({{x, b.y0 + b.height() * 0.45f},
                           {x + w * 0.12f, b.y0 + b.height() * 0.45f},
                           {x + w * 0.12f - b.height() * 0.4f, b.y1},
                           {x - b.height() * 0.4f, b.y1}}),
                  Palette::White.WithAlpha(0.2f));
    cv.image.Fill(Star(cv.At(0.78f, 0.8f), w * 0.06f, w * 0.013f, 4), Palette::White.WithAlpha(0.9f));
    cv.image.PopClip();
}

void PaintPrimaryButton(Canvas& cv) {
    // Each colour channel keeps 62% of its value.
    PaintButton(cv, Palette::Primary.Darker(0.38f));
}

}  // namespace Art
