/*
 * Paints the level icon and the companion as stacks of filled shapes, later fills covering earlier
 * ones. Sizes are mostly fractions of the canvas's shorter side, so the pictures keep their
 * proportions in a box of any shape. ParseLevelIcon reads the zero-based index out of a sprite
 * name, and PaintLevelIcon shows that index plus one.
 */
#include "shell/art/dialog_art.h"

#include <algorithm>
#include <cstdlib>

#include "shell/art/palette.h"

namespace Art {

namespace {

float Side(const Canvas& cv) {
    return std::min(cv.w(), cv.h());
}

}  // namespace

std::optional<int> ParseLevelIcon(const std::string& name) {
    static const std::string prefix = "LevelIcon_";
    // A bare prefix has to fail here: all_of is true for an empty range, so it would otherwise
    // pass as level 0.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    // At most four digits keeps the value well inside an int for atoi. "LevelIcon_0012" gives 12;
    // "LevelIcon_-1" and "LevelIcon_12345" give nothing.
    if (digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(digits.c_str());
}

void PaintLevelIcon(Canvas& cv, int levelIndex) {
    const float s = Side(cv);
    const Box b = Box::Around(cv.box.center(), s / 2, s / 2);
    const Shape frame = RoundRect(b, s * 0.18f);
    cv.image.Fill(Grow(frame, s * 0.02f), Palette::GoldShadow);
    cv.image.Fill(frame,
                  Linear({b.x0, b.y0}, {b.x0, b.y1}, Palette::TableTop.Lighter(0.15f), Palette::TableBottom));
    // The ridges run to the square corners of the box, so the clip trims them to the rounded
    // frame. It stays on the image until the matching PopClip.
    cv.image.PushClip(frame);
    // Two ridges, the near one darker, with snow on the far peak.
    cv.image.Fill(Polygon({{b.x0, b.y1},
                           {b.x0, b.y0 + s * 0.62f},
                           {b.x0 + s * 0.35f, b.y0 + s * 0.3f},
                           {b.x0 + s * 0.6f, b.y0 + s * 0.55f},
                           {b.x0 + s * 0.8f, b.y0 + s * 0.4f},
                           {b.x1, b.y0 + s * 0.6f},
                           {b.x1, b.y1}}),
                  Palette::TableTop.Lighter(0.35f));
    cv.image.Fill(Polygon({{b.x0 + s * 0.25f, b.y0 + s * 0.38f},
                           {b.x0 + s * 0.35f, b.y0 + s * 0.3f},
                           {b.x0 + s * 0.45f, b.y0 + s * 0.39f},
                           {b.x0 + s * 0.35f, b.y0 + s * 0.36f}}),
                  Palette::White.WithAlpha(0.9f));
    cv.image.Fill(Polygon({{b.x0, b.y1},
                           {b.x0, b.y0 + s * 0.8f},
                           {b.x0 + s * 0.4f, b.y0 + s * 0.62f},
                           {b.x1, b.y0 + s * 0.82f},
                           {b.x1, b.y1}}),
                  Palette::TableBottom.Darker(0.2f));
    cv.image.PopClip();
    // The number on a gold coin in the sky.
    const Vec c = {b.x0 + s * 0.5f, b.y0 + s * 0.3f};
    cv.image.Fill(Circle(c, s * 0.2f), Palette::GoldShadow);
    cv.image.Fill(Circle(c, s * 0.18f), Palette::Gold);
    const Mask number = cv.fonts.RenderInkHeight(std::to_string(levelIndex + 1), Face::Bold, s * 0.16f);
    DrawCentered(cv, number, c, Solid(Palette::PanelInk));
}

void PaintCharacter(Canvas& cv, bool happy) {
    const float s = Side(cv);
    const Vec c = cv.box.center() + Vec{0, cv.h() * 0.05f};
    const float r = s * 0.42f;
    // A snowy peak of a body with a round face.
    cv.image.Fill(Ellipse(c + Vec{0, r * 0.95f}, r * 0.9f, r * 0.25f), Palette::Shadow.WithAlpha(0.25f));
    cv.image.Fill(Circle(c, r), Palette::GoldShadow);
    // The highlight sits about 0.46 r up and left of the centre, so the far edge of the face is
    // about 1.39 r from it and just reaches the darker colour at 1.4 r.
    cv.image.Fill(Circle(c, r * 0.93f), Radial(c - Vec{r * 0.3f, r * 0.35f}, r * 1.4f,
                                               Palette::Gold.Lighter(0.4f), Palette::Gold.Darker(0.05f)));
    const float eyeY = c.y - r * 0.15f, eyeDx = r * 0.33f;
    for (float dx : {-eyeDx, eyeDx}) {
        cv.image.Fill(Circle({c.x + dx, eyeY}, r * 0.11f), Palette::Ink);
        cv.image.Fill(Circle({c.x + dx - r * 0.03f, eyeY - r * 0.04f}, r * 0.035f), Palette::White);
    }
    const float mouthY = c.y + r * 0.3f;
    const float pi = 3.14159265f;
    if (happy) {
        // With y growing downwards, angles between 0 and pi lie on the lower half of the circle,
        // so this arc curves as a smile.
        cv.image.Fill(Arc({c.x, mouthY - r * 0.15f}, r * 0.35f, pi * 0.15f, pi * 0.85f, r * 0.06f),
                      Palette::Ink);
        for (float dx : {-r * 0.55f, r * 0.55f})
            cv.image.Fill(Circle({c.x + dx, c.y + r * 0.12f}, r * 0.1f), Palette::KeyRed.WithAlpha(0.35f));
    } else {
        // Angles from 1.2 to 1.8 pi pass over the top of the circle, which turns the mouth down.
        cv.image.Fill(Arc({c.x, mouthY + r * 0.2f}, r * 0.3f, pi * 1.2f, pi * 1.8f, r * 0.06f), Palette::Ink);
        cv.image.Fill(Ellipse({c.x + eyeDx + r * 0.05f, eyeY + r * 0.28f}, r * 0.06f, r * 0.1f),
                      Palette::Ice);
    }
}

}  // namespace Art
