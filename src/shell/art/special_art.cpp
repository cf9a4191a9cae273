/*
 * Paints the special pieces and panels from filled shapes, each later fill covering the earlier
 * ones, so the order of the calls is part of every picture. Measures are shares of the canvas,
 * which lets one painter serve any size. The parser stands apart from the painting: it takes the
 * number out of a counted web's sprite name, the kind of count PaintCountedWeb draws in its badge.
 */
#include "shell/art/special_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/art/overlay_art.h"
#include "shell/art/palette.h"

namespace Art {

namespace {

constexpr float kPi = 3.14159265358979f;

// Scaling by the short side keeps a figure's proportions on a canvas that is not square: 120 by 80
// gives 80.
float Side(const Canvas& cv) {
    return std::min(cv.w(), cv.h());
}

}  // namespace

std::optional<int> ParseCountedWeb(const std::string& name) {
    static const std::string prefix = "Spiderweb_";
    // The prefix must be followed by one or two characters, which keeps the result within 0 to 99
    // and atoi clear of overflow. "Spiderweb_" and "Spiderweb_123" both give nullopt.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 2)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    // Also turns away signs and letters, which atoi would accept or read as 0.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(digits.c_str());
}

void PaintSpider(Canvas& cv) {
    const float s = Side(cv);
    // With s = 100 the centre sits 8 px below the middle and r is 20 px; everything below is
    // measured from these two.
    const Vec c = cv.box.center() + Vec{0, s * 0.08f};
    const float r = s * 0.2f;
    const Rgba body = Palette::PanelInk.Darker(0.35f);
    // The thread it hangs from.
    cv.image.Fill(Polyline({{c.x, cv.box.y0}, {c.x, c.y - r}}, s * 0.008f), Palette::White.WithAlpha(0.7f));
    // Four legs a side, each bent once at the knee.
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // The angles run from about -50 to 48 degrees, and only their cosine is used: it sets
            // the sideways reach, so the two middle legs spread widest. The knee's height comes
            // from i alone, from 0.9 r above the hip to 0.75 r below it.
            const float a = (-0.55f + 0.36f * static_cast<float>(i)) * kPi * 0.5f;
            const Vec hip{c.x + side * r * 0.6f, c.y + r * 0.1f * static_cast<float>(i - 1)};
            const Vec knee{hip.x + side * r * 1.1f * std::cos(a),
                           hip.y - r * 0.9f + r * 0.55f * static_cast<float>(i)};
            const Vec foot{knee.x + side * r * 0.55f, knee.y + r * (0.9f + 0.1f * static_cast<float>(i))};
            cv.image.Fill(Polyline({hip, knee, foot}, s * 0.022f), body);
        }
    // Drawn after the legs and thread so that the body covers the hips and the head hides the
    // thread's end.
    cv.image.Fill(Ellipse(c + Vec{0, r * 0.75f}, r * 0.95f, r * 1.05f), body);
    cv.image.Fill(Circle(c - Vec{0, r * 0.35f}, r * 0.7f), body.Lighter(0.08f));
    // A gold mark on its back and two bright eyes.
    cv.image.Fill(Polygon({{c.x, c.y + r * 0.35f},
                           {c.x + r * 0.3f, c.y + r * 0.75f},
                           {c.x, c.y + r * 1.15f},
                           {c.x - r * 0.3f, c.y + r * 0.75f}}),
                  Palette::Gold);
    for (float dx : {-r * 0.28f, r * 0.28f}) {
        cv.image.Fill(Circle({c.x + dx, c.y - r * 0.45f}, r * 0.17f), Palette::White);
        cv.image.Fill(Circle({c.x + dx, c.y - r * 0.42f}, r * 0.09f), Palette::Ink);
    }
}

void PaintCountedWeb(Canvas& cv, int moves) {
    // The web goes first, leaving the badge on top of it.
    PaintWebOverlay(cv);
    const float w = cv.w();
    const Vec c = cv.At(0.5f, 0.16f);
    const float r = w * 0.17f;
    // The slightly larger white disc shows as a thin ring round the dark one, about 1.4 px at w =
    // 100.
    cv.image.Fill(Circle(c, r * 1.08f), Palette::White);
    cv.image.Fill(Circle(c, r), Palette::PanelInk);
    Mask digits = cv.fonts.RenderInkHeight(std::to_string(moves), Face::Bold, r * 1.05f);
    DrawCentered(cv, digits, c, Solid(Palette::White));
}

void PaintGift(Canvas& cv) {
    const float s = Side(cv);
    const Vec c = cv.box.center();
    const Box box = Box::Around(c + Vec{0, s * 0.1f}, s * 0.36f, s * 0.3f);
    // With s = 100 the lid reaches 14 px down over the box and 6 px past it on either side.
    const Box lid = Box::Around(c - Vec{0, s * 0.16f}, s * 0.42f, s * 0.1f);
    cv.image.Fill(RoundRect(box, s * 0.04f),
                  Linear({box.x0, box.y0}, {box.x0, box.y1}, Palette::KeyRed.Lighter(0.1f),
                         Palette::KeyRed.Darker(0.25f)));
    cv.image.Fill(RoundRect(lid, s * 0.04f), Palette::KeyRed.Lighter(0.2f));
    const float band = s * 0.07f;
    // Runs from the lid's top to the box's bottom, so it has to follow both fills.
    cv.image.Fill(RoundRect({c.x - band, lid.y0, c.x + band, box.y1}, s * 0.01f), Palette::Gold);
    cv.image.Fill(
        RoundRect({box.x0, box.center().y - band * 0.8f, box.x1, box.center().y + band * 0.8f}, s * 0.01f),
        Palette::Gold.Darker(0.05f));
    // The bow: two loops over the lid.
    for (int side : {-1, 1})
        cv.image.Fill(Subtract(Ellipse({c.x + side * s * 0.13f, lid.y0 - s * 0.06f}, s * 0.13f, s * 0.08f),
                               Ellipse({c.x + side * s * 0.13f, lid.y0 - s * 0.06f}, s * 0.06f, s * 0.03f)),
                      Palette::Gold);
    // Covers the point where the two bow loops meet.
    cv.image.Fill(Circle({c.x, lid.y0 - s * 0.04f}, s * 0.05f), Palette::GoldShadow);
}

void PaintGoalPanel(Canvas& cv) {
    const Shape pill = RoundRect(cv.box, cv.h() * 0.5f);
    cv.image.Fill(pill, Rgba::Hex(0x0B1530, 0.6f));
    // Subtracting the shrunken pill leaves a band wholly inside the edge, 2 px wide at a height of
    // 40, where an Outline would straddle it.
    cv.image.Fill(Subtract(pill, Grow(pill, -cv.h() * 0.05f)), Palette::Gold.WithAlpha(0.85f));
}

void PaintSpeechBox(Canvas& cv) {
    const float h = cv.h();
    // The space left at the right and bottom is for the tail, whose tip is the canvas corner.
    const Box bubble{cv.box.x0, cv.box.y0, cv.box.x1 - cv.w() * 0.06f, cv.box.y1 - h * 0.12f};
    const Shape body =
        Union(RoundRect(bubble, h * 0.22f), Polygon({{bubble.x1 - h * 0.35f, bubble.y1 - h * 0.02f},
                                                     {cv.box.x1, cv.box.y1},
                                                     {bubble.x1 - h * 0.05f, bubble.y1 - h * 0.25f}}));
    // Growing the union gives bubble and tail one common border, with no line where they join.
    cv.image.Fill(Grow(body, h * 0.03f), Palette::GoldShadow);
    cv.image.Fill(body, Linear({0, bubble.y0}, {0, bubble.y1}, Palette::White, Palette::Cream));
}

void PaintVeil(Canvas& cv) {
    cv.image.Fill(RoundRect(cv.box, 0), Palette::Shadow.WithAlpha(0.6f));
}

}  // namespace Art
