/*
 * Draws the web, keys and padlocks from combined shapes, each a dark or shadow layer first and the
 * bright one over it. The overlay functions turn a KeyColor into a palette colour and hand it to
 * the badge functions, which add a disc or a glow. KeyShape serves both the plain key icon and the
 * badge, so a change to it shows in both.
 */
#include "shell/art/overlay_art.h"

#include <algorithm>
#include <cmath>

#include "shell/art/card_art.h"
#include "shell/art/palette.h"

namespace Art {

namespace {

constexpr float kPi = 3.14159265358979f;

Shape CardBody(const Canvas& cv) {
    return RoundRect(cv.box, CardCornerRadius(cv.w()));
}

// The key spans from 0.5 size left of c to 0.46 size right of it, so size is close to its full
// length.
Shape KeyShape(Vec c, float size) {
    // Bow on the left, shaft to the right with two teeth hanging down.
    float bowR = size * 0.24f;
    Vec bow{c.x - size * 0.26f, c.y};
    Shape bowRing = Subtract(Circle(bow, bowR), Circle(bow, bowR * 0.45f));
    float shaftH = size * 0.075f;
    // The shaft starts 0.8 bowR from the middle of the bow, between the hole's edge at 0.45 and
    // the rim at 1, so it joins the ring without entering the hole.
    Shape shaft =
        RoundRect({bow.x + bowR * 0.8f, c.y - shaftH, c.x + size * 0.46f, c.y + shaftH}, shaftH * 0.5f);
    // Both teeth start on the shaft's centre line, overlapping it so that no seam shows.
    Shape tooth1 = RoundRect({c.x + size * 0.3f, c.y, c.x + size * 0.42f, c.y + size * 0.2f}, size * 0.02f);
    Shape tooth2 = RoundRect({c.x + size * 0.12f, c.y, c.x + size * 0.22f, c.y + size * 0.15f}, size * 0.02f);
    return Union(Union(bowRing, shaft), Union(tooth1, tooth2));
}

}  // namespace

std::optional<KeyColor> ParseKeyColor(const std::string& name) {
    if (name == "Red") return KeyColor::Red;
    if (name == "Green") return KeyColor::Green;
    if (name == "Blue") return KeyColor::Blue;
    return std::nullopt;
}

Rgba KeyColorRgba(KeyColor c) {
    switch (c) {
        case KeyColor::Red:
            return Palette::KeyRed;
        case KeyColor::Green:
            return Palette::KeyGreen;
        case KeyColor::Blue:
            return Palette::KeyBlue;
    }
    // Reached only by a value outside the enumerators.
    return Palette::KeyRed;
}

void PaintWebOverlay(Canvas& cv) {
    float w = cv.w();
    Shape body = CardBody(cv);
    cv.image.PushClip(body);
    cv.image.Fill(body, Rgba::Hex(0x2B3350, 0.22f));
    Vec c = cv.At(0.5f, 0.42f);
    const int spokes = 9;
    // Spokes are made long enough to run off a card from the web's centre; the clip cuts them at
    // its rounded edge.
    float reach = cv.h() * 1.1f;
    std::vector<float> angles;
    // Nine spokes stand 40 degrees apart and each moves by less than 12, so the angles stay in
    // rising order, which the rings rely on when they join neighbours.
    for (int i = 0; i < spokes; ++i) angles.push_back(2 * kPi * (i + 0.3f * Hash01(0x3EB, i)) / spokes);
    // The floor keeps strands about a pixel wide on small cards: at w = 30 the fraction gives only
    // 0.33.
    float hw = std::max(0.55f, w * 0.011f);
    auto strands = [&](Vec offset, Rgba color) {
        for (float a : angles) {
            Vec end = c + Vec{std::cos(a), std::sin(a)} * reach;
            cv.image.Fill(Segment(c + offset, end + offset, hw), color);
        }
        for (int ring = 1; ring <= 5; ++ring) {
            // The second factor widens the gaps outwards: ring 1 lies at about 0.14 w and ring 5
            // at 0.91 w.
            float r = w * 0.13f * ring * (1.f + 0.08f * ring);
            for (int i = 0; i < spokes; ++i) {
                // The last strand joins spoke 8 back to spoke 0. Adding a full turn puts the
                // middle angle between the two, not on the opposite side of the web.
                float a0 = angles[i], a1 = angles[(i + 1) % spokes] + (i + 1 == spokes ? 2 * kPi : 0);
                Vec p0 = c + Vec{std::cos(a0), std::sin(a0)} * r;
                Vec p1 = c + Vec{std::cos(a1), std::sin(a1)} * r;
                float am = (a0 + a1) / 2;
                Vec pm = c + Vec{std::cos(am), std::sin(am)} * (r * 0.86f);  // strands sag inward
                cv.image.Fill(Polyline({p0 + offset, pm + offset, p1 + offset}, hw * 0.85f), color);
            }
        }
    };
    // The dark copy, shifted down and right, goes first as a shadow; both passes use the same
    // angles, so the light strands match it.
    strands({w * 0.012f, w * 0.016f}, Rgba::Hex(0x1B2A4A, 0.35f));
    strands({0, 0}, Rgba::Hex(0xF4F6FA, 0.95f));
    cv.image.PopClip();
}

void PaintKeyIcon(Canvas& cv, Rgba color) {
    float s = std::min(cv.w(), cv.h());
    Vec c = cv.box.center();
    Shape key = KeyShape(c, s * 0.95f);
    cv.image.Fill(Translate(Grow(key, s * 0.05f), {0, s * 0.04f}), Palette::Shadow.WithAlpha(0.35f));
    cv.image.Fill(Grow(key, s * 0.05f), color.Darker(0.35f));
    cv.image.Fill(key, Linear({0, c.y - s * 0.25f}, {0, c.y + s * 0.25f}, color.Lighter(0.35f), color));
}

void PaintPadlock(Canvas& cv, Rgba color) {
    float s = std::min(cv.w(), cv.h());
    Vec c = cv.box.center();
    Box bodyBox = Box::Around({c.x, c.y + s * 0.14f}, s * 0.36f, s * 0.28f);
    Shape body = RoundRect(bodyBox, s * 0.08f);
    // From pi to 2 pi the arc covers the upper half of its circle, ending level with the top of
    // the body. The two segments carry its legs down into the body, which is painted later and
    // hides their ends.
    Shape shackle = Arc({c.x, bodyBox.y0}, s * 0.22f, kPi, 2 * kPi, s * 0.065f);
    shackle = Union(shackle, Segment({c.x - s * 0.22f, bodyBox.y0}, {c.x - s * 0.22f, bodyBox.y0 + s * 0.05f},
                                     s * 0.065f));
    shackle = Union(shackle, Segment({c.x + s * 0.22f, bodyBox.y0}, {c.x + s * 0.22f, bodyBox.y0 + s * 0.05f},
                                     s * 0.065f));
    cv.image.Fill(Translate(Union(body, shackle), {0, s * 0.04f}), Palette::Shadow.WithAlpha(0.35f));
    cv.image.Fill(Grow(shackle, s * 0.025f), Rgba::Hex(0x4A5160));
    cv.image.Fill(shackle,
                  Linear({c.x - s * 0.3f, 0}, {c.x + s * 0.3f, 0}, Rgba::Hex(0xE8ECF2), Rgba::Hex(0x9AA3B2)));
    cv.image.Fill(Grow(body, s * 0.03f), color.Darker(0.4f));
    cv.image.Fill(body, Linear({0, bodyBox.y0}, {0, bodyBox.y1}, color.Lighter(0.3f), color.Darker(0.1f)));
    cv.image.Fill(RoundRect({bodyBox.x0 + s * 0.05f, bodyBox.y0 + s * 0.04f, bodyBox.x1 - s * 0.05f,
                             bodyBox.y0 + s * 0.11f},
                            s * 0.03f),
                  Palette::White.WithAlpha(0.3f));
    Shape hole =
        Union(Circle({c.x, c.y + s * 0.1f}, s * 0.06f), Polygon({{c.x - s * 0.035f, c.y + s * 0.12f},
                                                                 {c.x + s * 0.035f, c.y + s * 0.12f},
                                                                 {c.x + s * 0.05f, c.y + s * 0.26f},
                                                                 {c.x - s * 0.05f, c.y + s * 0.26f}}));
    cv.image.Fill(hole, color.Darker(0.6f));
}

void PaintKeyBadge(Canvas& cv, Rgba col) {
    float s = std::min(cv.w(), cv.h());
    Vec c = cv.box.center();
    float r = s * 0.46f;
    // Shifted down by 0.04 s and softened by 0.05 s, the shadow reaches 0.55 s below the centre,
    // past the half side of 0.5 s, so it needs some margin around the box.
    cv.image.FillSoft(Circle(c + Vec{0, s * 0.04f}, r), s * 0.05f, Solid(Palette::Shadow.WithAlpha(0.45f)));
    cv.image.Fill(Circle(c, r), Palette::White);
    cv.image.Fill(Circle(c, r * 0.85f),
                  Radial(c - Vec{r * 0.3f, r * 0.3f}, r * 1.2f, col.Lighter(0.3f), col.Darker(0.15f)));
    // At 1.45 r the key's left end lies about 0.73 r from the centre, inside the coloured disc of
    // 0.85 r.
    cv.image.Fill(KeyShape(c, r * 1.45f), Palette::White);
}

void PaintLockBadge(Canvas& cv, Rgba col) {
    float s = std::min(cv.w(), cv.h());
    Vec c = cv.box.center();
    // The glow fades from 0.3 s to 0.54 s from the centre, slightly past the box's half side of
    // 0.5 s.
    cv.image.FillSoft(Circle(c, s * 0.42f), s * 0.12f, Solid(col.Lighter(0.2f).WithAlpha(0.55f)));
    Canvas lock{cv.image, Box::Around(c, s * 0.5f, s * 0.5f), cv.fonts, cv.uiScale};
    PaintPadlock(lock, col);
}

void PaintKeyOverlay(Canvas& cv, KeyColor color) {
    PaintKeyBadge(cv, KeyColorRgba(color));
}

void PaintLockOverlay(Canvas& cv, KeyColor color) {
    PaintLockBadge(cv, KeyColorRgba(color));
}

}  // namespace Art
