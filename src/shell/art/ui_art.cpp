/*
 * Draws the interface's pictures, such as buttons, bars, stars and icons, as shapes filled into
 * the canvas the caller passes. Sizes are mostly fractions of the canvas box, so a picture scales
 * with it, and y grows downwards, which is why shadows and lips have positive offsets. Painters
 * lay their layers from back to front, so the order of the fills is part of the picture. Icons go
 * through one name table: PaintIcon looks up a painter and hands it the box centre and shorter
 * side, and IsIconName asks the same table.
 */
#include "shell/art/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "shell/art/card_art.h"
#include "shell/art/overlay_art.h"
#include "shell/art/palette.h"

namespace Art {

namespace {

constexpr float kPi = 3.14159265358979f;

// The shorter side, so that a round picture sized from it still fits when the box is not square.
float Side(const Canvas& cv) {
    return std::min(cv.w(), cv.h());
}

// Fills a grown copy in dark gold first and the shape over it, which leaves a rim as wide as
// outline. The gradient spans the shape's own bounds, so a small star gets the full light-to-dark
// range too.
void GoldFill(Canvas& cv, const Shape& s, float outline) {
    Box b = s.bounds;
    cv.image.Fill(Grow(s, outline), Palette::GoldShadow);
    cv.image.Fill(s, Linear({0, b.y0}, {0, b.y1}, Palette::Gold.Lighter(0.4f), Palette::Gold.Darker(0.05f)));
}

// Icons are drawn white with a soft dark drop so they read on any button colour.
void IconFill(Canvas& cv, const Shape& s, Rgba color = Palette::White) {
    // Taken from the whole canvas and not from the shape, so all parts of an icon get the same
    // drop: 4.5 px down and 3 px soft on a 100 px canvas.
    float k = Side(cv);
    cv.image.FillSoft(Translate(s, {0, k * 0.045f}), k * 0.03f, Solid(Palette::Shadow.WithAlpha(0.35f)));
    cv.image.Fill(s, color);
}

// A disc with eight teeth, one every 45 degrees, and a hole through the middle.
Shape Gear(Vec c, float r) {
    Shape g = Circle(c, r * 0.72f);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        Vec d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        float tw = r * 0.17f;
        // Each tooth starts at 0.6r, inside the 0.72r disc, so no gap opens between them, and
        // narrows from a half-width of 0.17r to 0.136r at its outer end.
        std::vector<Vec> tooth = {c + d * (r * 0.6f) + n * tw, c + d * r + n * (tw * 0.8f),
                                  c + d * r - n * (tw * 0.8f), c + d * (r * 0.6f) - n * tw};
        g = Union(g, Polygon(tooth));
    }
    // The hole is cut last. At 0.3r it stays well inside the tooth roots.
    return Subtract(g, Circle(c, r * 0.3f));
}

// The middle of the head's base sits on tip, and the point lies size further along dir. The
// direction must have length one, or the head is stretched.
Shape Arrowhead(Vec tip, Vec dir, float size) {
    Vec n{-dir.y, dir.x};
    return Polygon({tip + dir * size, tip + n * (size * 0.9f), tip - n * (size * 0.9f)});
}

// Angles are in radians and run clockwise on screen, as y points down. The head sits at the to end
// and follows the growing angle, so from must be the smaller one for it to point away from the
// arc.
Shape CircularArrow(Vec c, float r, float hw, float from, float to) {
    Shape arc = Arc(c, r, from, to, hw);
    Vec end = c + Vec{std::cos(to), std::sin(to)} * r;
    Vec tangent{-std::sin(to), std::cos(to)};
    return Union(arc, Arrowhead(end, tangent, hw * 2.4f));
}

// Six arms 60 degrees apart, the first pointing straight up, each with two pairs of side twigs
// around a small hub.
Shape Snowflake(Vec c, float r, float hw) {
    Shape s = Circle(c, hw * 1.4f);
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3 - kPi / 2;
        Vec d{std::cos(a), std::sin(a)};
        Vec end = c + d * r;
        s = Union(s, Segment(c, end, hw));
        for (float at : {0.45f, 0.72f}) {
            Vec base = c + d * (r * at);
            // The outer twigs are shorter so that they end before the arm does: with r = 100 they
            // start at 72, are 22 long and reach about 87 along the arm.
            float len = r * (at < 0.5f ? 0.3f : 0.22f);
            s = Union(s, Segment(base, base + Rotate(d, 0.8f) * len, hw * 0.8f));
            s = Union(s, Segment(base, base + Rotate(d, -0.8f) * len, hw * 0.8f));
        }
    }
    return s;
}

// Sits left of the centre, from -0.34k to 0.02k, which leaves the right half free for the sound
// waves or the cross.
Shape Speaker(Vec c, float k) {
    return Polygon({{c.x - k * 0.34f, c.y - k * 0.12f},
                    {c.x - k * 0.18f, c.y - k * 0.12f},
                    {c.x + k * 0.02f, c.y - k * 0.3f},
                    {c.x + k * 0.02f, c.y + k * 0.3f},
                    {c.x - k * 0.18f, c.y + k * 0.12f},
                    {c.x - k * 0.34f, c.y + k * 0.12f}});
}

// Two heads joined by stems and a slanted beam. The right head sits 0.08k higher than the left,
// and the beam rises by 0.1k to match.
Shape Note(Vec c, float k) {
    float hw = k * 0.045f;
    Shape heads = Union(Ellipse({c.x - k * 0.2f, c.y + k * 0.22f}, k * 0.11f, k * 0.085f),
                        Ellipse({c.x + k * 0.2f, c.y + k * 0.14f}, k * 0.11f, k * 0.085f));
    Shape stems = Union(Segment({c.x - k * 0.1f, c.y + k * 0.2f}, {c.x - k * 0.1f, c.y - k * 0.26f}, hw),
                        Segment({c.x + k * 0.3f, c.y + k * 0.12f}, {c.x + k * 0.3f, c.y - k * 0.34f}, hw));
    // Widened by hw at both ends, so the beam covers the full width of the stems.
    Shape beam = Polygon({{c.x - k * 0.1f - hw, c.y - k * 0.26f},
                          {c.x + k * 0.3f + hw, c.y - k * 0.36f},
                          {c.x + k * 0.3f + hw, c.y - k * 0.22f},
                          {c.x - k * 0.1f - hw, c.y - k * 0.12f}});
    return Union(Union(heads, stems), beam);
}

// Here k is the reach of the arms from the centre, not the canvas side as in the icon painters.
Shape CrossMark(Vec c, float k, float hw) {
    return Union(Segment(c - Vec{k, k}, c + Vec{k, k}, hw), Segment(c - Vec{k, -k}, c + Vec{k, -k}, hw));
}

using IconPainter = std::function<void(Canvas&, Vec, float)>;

// Built on the first call and kept from then on. The painters capture nothing, so the table does
// not depend on the canvas it was first used with. Each gets the canvas, its centre and its
// shorter side k, and the keys are exactly the names that PaintIcon accepts.
const std::map<std::string, IconPainter>& Icons() {
    static const std::map<std::string, IconPainter> icons = {
        {"Undo",
         [](Canvas& cv, Vec c, float k) {
             // An arrow pointing left that bends back round the right-hand side.
             Vec ac = c + Vec{k * 0.06f, k * 0.02f};
             float r = k * 0.19f, hw = k * 0.07f;
             Shape s = Arc(ac, r, -kPi / 2, kPi / 2, hw);
             // Both bars start where the half circle ends. The upper one is shorter because the
             // arrowhead adds another 0.161k in front of it.
             s = Union(s, Segment(ac + Vec{0, r}, ac + Vec{-k * 0.22f, r}, hw));
             s = Union(s, Segment(ac + Vec{0, -r}, ac + Vec{-k * 0.16f, -r}, hw));
             s = Union(s, Arrowhead(ac + Vec{-k * 0.16f, -r}, {-1, 0}, hw * 2.3f));
             // The parts are joined before the one fill. Filled one by one, each would cast its
             // drop on the parts before it.
             IconFill(cv, s);
         }},
        {"Replay",
         [](Canvas& cv, Vec c, float k) {
             // The arc covers 1.55 pi, about 279 degrees, and the remaining 81 degrees leave room
             // for the head, which is 0.18k long.
             IconFill(cv, CircularArrow(c, k * 0.28f, k * 0.075f, -0.35f * kPi, 1.2f * kPi));
         }},
        {"Joker",
         [](Canvas& cv, Vec c, float k) {
             Box card = Box::Around(c, k * 0.25f, k * 0.35f);
             IconFill(cv, RoundRect(card, k * 0.05f));
             GoldFill(cv, Star(c, k * 0.19f, k * 0.08f, 5), k * 0.02f);
         }},
        {"Bomb",
         [](Canvas& cv, Vec c, float k) {
             Vec body = c + Vec{-k * 0.04f, k * 0.08f};
             float r = k * 0.27f;
             // The body needs a gradient, which IconFill does not take, so its drop is painted
             // here with the same offset and softness.
             cv.image.FillSoft(Circle(body + Vec{0, k * 0.045f}, r), k * 0.03f,
                               Solid(Palette::Shadow.WithAlpha(0.35f)));
             // The light starts up and left of the middle. The far rim is about 1.49r from that
             // point, just past the gradient's 1.4r, so the body shows the whole range from light
             // to dark.
             cv.image.Fill(Circle(body, r), Radial(body - Vec{r * 0.35f, r * 0.35f}, r * 1.4f,
                                                   Rgba::Hex(0x5A6378), Rgba::Hex(0x1A1F2B)));
             cv.image.Fill(
                 RoundRect(Box::Around(body + Vec{r * 0.55f, -r * 0.62f}, k * 0.08f, k * 0.06f), k * 0.02f),
                 Rgba::Hex(0x3A4152));
             cv.image.Fill(Polyline({body + Vec{r * 0.62f, -r * 0.75f}, c + Vec{k * 0.27f, -k * 0.3f},
                                     c + Vec{k * 0.3f, -k * 0.36f}},
                                    k * 0.025f),
                           Rgba::Hex(0xC9B28A));
             // The spark comes after the fuse and covers its end. It has no rim, hence the outline
             // of zero.
             GoldFill(cv, Star(c + Vec{k * 0.31f, -k * 0.38f}, k * 0.11f, k * 0.04f, 6), 0.f);
             cv.image.Fill(Circle(body - Vec{r * 0.4f, r * 0.4f}, r * 0.16f),
                           Palette::White.WithAlpha(0.55f));
         }},
        {"Unfreeze",
         [](Canvas& cv, Vec c, float k) {
             IconFill(cv, Snowflake(c, k * 0.32f, k * 0.045f), Palette::Ice.Lighter(0.5f));
         }},
        {"AddCards",
         [](Canvas& cv, Vec c, float k) {
             Box back = Box::Around(c + Vec{-k * 0.06f, -k * 0.04f}, k * 0.2f, k * 0.28f);
             IconFill(cv, RoundRect(back, k * 0.04f), Palette::White.WithAlpha(0.7f));
             // A separate fill, so the front card's drop falls on the paler card behind and sets
             // the two apart.
             IconFill(cv, RoundRect(back.Offset({k * 0.1f, k * 0.08f}), k * 0.04f));
             // The centre of the front card: the back card's shift plus its offset, -0.06 + 0.1
             // across and -0.04 + 0.08 down. Change it together with those two.
             Vec pc = c + Vec{k * 0.04f, k * 0.04f};
             cv.image.Fill(Union(Segment(pc - Vec{k * 0.11f, 0}, pc + Vec{k * 0.11f, 0}, k * 0.04f),
                                 Segment(pc - Vec{0, k * 0.11f}, pc + Vec{0, k * 0.11f}, k * 0.04f)),
                           Palette::Secondary);
         }},
        {"Settings", [](Canvas& cv, Vec c, float k) { IconFill(cv, Gear(c, k * 0.34f)); }},
        {"Home",
         [](Canvas& cv, Vec c, float k) {
             Shape roof = Polygon({{c.x, c.y - k * 0.34f},
                                   {c.x + k * 0.36f, c.y - k * 0.02f},
                                   {c.x - k * 0.36f, c.y - k * 0.02f}});
             // The walls begin at -0.06k, above the roof's lower edge at -0.02k, so that the two
             // overlap without a seam.
             Shape house = Union(
                 roof,
                 RoundRect({c.x - k * 0.25f, c.y - k * 0.06f, c.x + k * 0.25f, c.y + k * 0.3f}, k * 0.03f));
             // The doorway runs to 0.31k, just past the bottom of the walls at 0.3k, so no thin
             // strip is left across its foot.
             IconFill(cv, Subtract(house, RoundRect({c.x - k * 0.07f, c.y + k * 0.08f, c.x + k * 0.07f,
                                                     c.y + k * 0.31f},
                                                    k * 0.02f)));
         }},
        {"Sound",
         [](Canvas& cv, Vec c, float k) {
             Shape s = Speaker(c, k);
             // Both waves are centred on the wide end of the speaker, so they seem to spread from
             // it.
             s = Union(s, Arc(c + Vec{k * 0.02f, 0}, k * 0.16f, -0.3f * kPi, 0.3f * kPi, k * 0.04f));
             s = Union(s, Arc(c + Vec{k * 0.02f, 0}, k * 0.29f, -0.3f * kPi, 0.3f * kPi, k * 0.04f));
             IconFill(cv, s);
         }},
        {"SoundOff",
         [](Canvas& cv, Vec c, float k) {
             // The cross spans 0.12k to 0.32k, clear of the speaker's edge at 0.02k even with the
             // thickness of its strokes.
             IconFill(cv, Union(Speaker(c, k), CrossMark(c + Vec{k * 0.22f, 0}, k * 0.1f, k * 0.04f)));
         }},
        {"Music", [](Canvas& cv, Vec c, float k) { IconFill(cv, Note(c, k)); }},
        {"MusicOff",
         [](Canvas& cv, Vec c, float k) {
             IconFill(cv, Note(c, k), Palette::White.WithAlpha(0.55f));
             // A second fill keeps the slash fully white over the dimmed note, with its own drop
             // between them.
             IconFill(cv, Segment(c - Vec{k * 0.34f, k * 0.34f}, c + Vec{k * 0.34f, k * 0.34f}, k * 0.045f));
         }},
        {"Close", [](Canvas& cv, Vec c, float k) { IconFill(cv, CrossMark(c, k * 0.2f, k * 0.07f)); }},
        {"Play",
         [](Canvas& cv, Vec c, float k) {
             // Reaches further right than left so that its weight is near the centre: (0.28 - 0.17
             // - 0.17) / 3 is -0.02k. Centring its bounds would make it look shifted to the left.
             IconFill(cv, Polygon({{c.x - k * 0.17f, c.y - k * 0.28f},
                                   {c.x + k * 0.28f, c.y},
                                   {c.x - k * 0.17f, c.y + k * 0.28f}}));
         }},
        {"Plus",
         [](Canvas& cv, Vec c, float k) {
             IconFill(cv, Union(Segment(c - Vec{k * 0.24f, 0}, c + Vec{k * 0.24f, 0}, k * 0.08f),
                                Segment(c - Vec{0, k * 0.24f}, c + Vec{0, k * 0.24f}, k * 0.08f)));
         }},
        {"Hint",
         [](Canvas& cv, Vec c, float k) {
             // The base starts at 0.05k, inside the glass, which ends at 0.14k, so the two form
             // one outline.
             Shape bulb = Union(
                 Circle(c - Vec{0, k * 0.08f}, k * 0.22f),
                 RoundRect({c.x - k * 0.1f, c.y + k * 0.05f, c.x + k * 0.1f, c.y + k * 0.3f}, k * 0.04f));
             IconFill(cv, bulb, Palette::Gold.Lighter(0.3f));
         }},
        {"Lock",
         [](Canvas& cv, Vec c, float k) {
             // Shares the image and changes only the box, so the padlock is drawn around the
             // icon's centre.
             Canvas lock{cv.image, Box::Around(c, k * 0.45f, k * 0.45f), cv.fonts, cv.uiScale};
             PaintPadlock(lock, Palette::Gold);
         }},
    };
    return icons;
}

}  // namespace

// Builds the coin from a lowered dark disc that reads as its thickness, the rim, the bright face,
// a thin ring, the star and a band of light.
void PaintCoin(Canvas& cv) {
    float s = Side(cv);
    Vec c = cv.box.center();
    // Together with the 0.02s shift of the lower disc this reaches exactly 0.5s, so the coin fills
    // the box without leaving it.
    float r = s * 0.48f;
    cv.image.Fill(Circle(c + Vec{0, s * 0.02f}, r), Palette::GoldShadow.Darker(0.2f));
    cv.image.Fill(Circle(c, r), Palette::GoldShadow);
    cv.image.Fill(Circle(c, r * 0.9f), Radial(c - Vec{r * 0.3f, r * 0.35f}, r * 1.3f,
                                              Palette::Gold.Lighter(0.45f), Palette::Gold.Darker(0.05f)));
    // The minimum keeps the ring visible on small coins: a 16 px coin would get 0.4 and is given
    // 0.5.
    cv.image.Fill(Outline(Circle(c, r * 0.72f), std::max(0.5f, s * 0.025f)),
                  Palette::GoldShadow.WithAlpha(0.7f));
    Shape star = Star(c, r * 0.45f, r * 0.2f, 5);
    // A pale copy slightly lower. The dark star then covers all but its lower edges, which makes
    // the star look pressed into the face.
    cv.image.Fill(Translate(star, {0, s * 0.02f}), Palette::Gold.Lighter(0.6f).WithAlpha(0.8f));
    cv.image.Fill(star, Palette::GoldShadow);
    // The band of light is a plain slanted strip that runs past the coin, so it is clipped to the
    // face. The clip must be popped again, or later fills on this image would be cut to the coin
    // as well.
    cv.image.PushClip(Circle(c, r * 0.9f));
    cv.image.Fill(Polygon({{c.x - r, c.y - r * 0.1f},
                           {c.x - r * 0.1f, c.y - r},
                           {c.x + r * 0.15f, c.y - r},
                           {c.x - r, c.y + r * 0.15f}}),
                  Palette::White.WithAlpha(0.35f));
    cv.image.PopClip();
}

// An unlit star is only a faint hollow with a pale edge. A lit one gets a dark gold rim, a
// gradient and a shine.
void PaintStar(Canvas& cv, bool lit) {
    float s = Side(cv);
    // Moved down a little because an upright five-pointed star reaches further above its centre
    // than below it.
    Vec c = cv.box.center() + Vec{0, s * 0.03f};
    Shape star = Star(c, s * 0.47f, s * 0.22f, 5);
    if (!lit) {
        cv.image.Fill(star, Palette::Shadow.WithAlpha(0.35f));
        cv.image.Fill(Outline(star, std::max(0.6f, s * 0.02f)), Palette::White.WithAlpha(0.35f));
        return;
    }
    cv.image.Fill(Grow(star, s * 0.035f), Palette::GoldShadow);
    cv.image.Fill(star, Linear({0, c.y - s * 0.45f}, {0, c.y + s * 0.4f}, Palette::Gold.Lighter(0.5f),
                               Palette::Gold.Darker(0.08f)));
    cv.image.PushClip(star);
    // The shine covers everything above a slanted line, far beyond the star's sides, and relies on
    // the clip for its outline.
    cv.image.Fill(
        Polygon(
            {{c.x - s, c.y + s * 0.05f}, {c.x + s, c.y - s * 0.25f}, {c.x + s, c.y - s}, {c.x - s, c.y - s}}),
        Palette::White.WithAlpha(0.25f));
    cv.image.PopClip();
}

// Every size comes from the height, so a wide button keeps the corners and lip of a narrow one. At
// a height of 100 the lip is 9 and the corner radius 36.
void PaintButton(Canvas& cv, Rgba color) {
    float h = cv.h();
    float lip = h * 0.09f;
    float radius = h * 0.36f;
    Box face{cv.box.x0, cv.box.y0, cv.box.x1, cv.box.y1 - lip};
    // The shadow reaches below the box, so it needs free room in the image there to show in full.
    cv.image.FillSoft(RoundRect(cv.box.Offset({0, lip * 0.6f}), radius), h * 0.06f,
                      Solid(Palette::Shadow.WithAlpha(0.35f)));
    // Fills the whole box in the dark shade. The face drawn next stops one lip short of the
    // bottom, and the strip left over is the lip.
    cv.image.Fill(RoundRect(cv.box, radius), color.Darker(0.35f));
    cv.image.Fill(RoundRect(face, radius),
                  Linear({0, face.y0}, {0, face.y1}, color.Lighter(0.22f), color.Darker(0.04f)));
    Box shine{face.x0 + h * 0.16f, face.y0 + h * 0.07f, face.x1 - h * 0.16f, face.y0 + face.height() * 0.45f};
    cv.image.Fill(RoundRect(shine, shine.height() / 2), Palette::White.WithAlpha(0.2f));
}

// The dark body is moved down by half a lip and the face up by half, so one lip shows while the
// pair stays centred. Their reach is 0.46s + 0.025s, within the box; the shadow goes beyond it.
void PaintRoundButton(Canvas& cv, Rgba color) {
    float s = Side(cv);
    Vec c = cv.box.center();
    float r = s * 0.46f, lip = s * 0.05f;
    cv.image.FillSoft(Circle(c + Vec{0, lip * 1.2f}, r), s * 0.05f, Solid(Palette::Shadow.WithAlpha(0.4f)));
    cv.image.Fill(Circle(c + Vec{0, lip * 0.5f}, r), color.Darker(0.38f));
    Vec fc = c - Vec{0, lip * 0.5f};
    cv.image.Fill(Circle(fc, r),
                  Linear({0, fc.y - r}, {0, fc.y + r}, color.Lighter(0.25f), color.Darker(0.08f)));
    cv.image.Fill(Outline(Circle(fc, r - s * 0.02f), std::max(0.5f, s * 0.015f)),
                  Palette::White.WithAlpha(0.25f));
    cv.image.Fill(Ellipse(fc - Vec{0, r * 0.5f}, r * 0.55f, r * 0.28f), Palette::White.WithAlpha(0.14f));
}

// Unlike most painters here it scales by uiScale, so large and small panels share the same
// corners, shadow and edge.
void PaintPanel(Canvas& cv) {
    float radius = 24.f * cv.uiScale;
    float soft = 14.f * cv.uiScale;
    cv.image.FillSoft(RoundRect(cv.box.Offset({0, 6.f * cv.uiScale}), radius), soft,
                      Solid(Palette::Shadow.WithAlpha(0.5f)));
    Shape body = RoundRect(cv.box, radius);
    cv.image.Fill(body, Linear(cv.At(0, 0), cv.At(0, 1), Palette::CardFace, Rgba::Hex(0xF1EADB)));
    // The outline is pulled inwards by its own width, so it does not run past the panel's edge.
    cv.image.Fill(Outline(Grow(body, -1.5f * cv.uiScale), 1.5f * cv.uiScale), Palette::CardEdge);
}

// Paints the two tails, then the dark folds, then the shadow and the main band over them. The
// tails hang lower than the band by drop, and the folds fill the step between.
void PaintRibbon(Canvas& cv, Rgba color) {
    float w = cv.w(), h = cv.h();
    Box b = cv.box;
    float tail = w * 0.09f, drop = h * 0.22f;
    // One shape serves both ends, mirrored by the flag. The middle point moves inwards to cut the
    // notch. At a width of 200 the left tail spans 0 to 28.8 while the band starts at 18, so its
    // inner part is tucked behind the band.
    auto tailShape = [&](bool left) {
        float xOuter = left ? b.x0 : b.x1, xInner = left ? b.x0 + tail * 1.6f : b.x1 - tail * 1.6f;
        return Polygon({{xInner, b.y0 + drop},
                        {xOuter, b.y0 + drop},
                        {left ? xOuter + tail * 0.6f : xOuter - tail * 0.6f, b.y0 + drop + (h - drop) / 2},
                        {xOuter, b.y1},
                        {xInner, b.y1}});
    };
    cv.image.Fill(tailShape(true), color.Darker(0.35f));
    cv.image.Fill(tailShape(false), color.Darker(0.35f));
    Box main{b.x0 + tail, b.y0, b.x1 - tail, b.y1 - drop};
    // The fold joins the band's lower corner to the bottom of the tail. It is the darkest shade,
    // so the band seems to turn back there; the other side mirrors it.
    cv.image.Fill(
        Polygon({{b.x0 + tail, b.y1 - drop}, {b.x0 + tail * 1.6f, b.y1}, {b.x0 + tail * 1.6f, b.y1 - drop}}),
        color.Darker(0.6f));
    cv.image.Fill(
        Polygon({{b.x1 - tail, b.y1 - drop}, {b.x1 - tail * 1.6f, b.y1}, {b.x1 - tail * 1.6f, b.y1 - drop}}),
        color.Darker(0.6f));
    cv.image.FillSoft(RoundRect(main.Offset({0, h * 0.05f}), h * 0.12f), h * 0.05f,
                      Solid(Palette::Shadow.WithAlpha(0.3f)));
    cv.image.Fill(RoundRect(main, h * 0.12f),
                  Linear({0, main.y0}, {0, main.y1}, color.Lighter(0.2f), color.Darker(0.1f)));
    cv.image.Fill(
        RoundRect({main.x0 + h * 0.1f, main.y0 + h * 0.08f, main.x1 - h * 0.1f, main.y0 + h * 0.16f},
                  h * 0.04f),
        Palette::White.WithAlpha(0.25f));
}

void PaintBadge(Canvas& cv, Rgba color) {
    float s = Side(cv);
    Vec c = cv.box.center();
    float r = s * 0.47f;
    // At a height of 40 the limit is 46, so a 44 wide badge is round and a 48 wide one becomes a
    // pill.
    if (cv.w() > cv.h() * 1.15f) {  // a wider badge for two-digit counts
        // Here s is the height. The inset leaves 0.94s, and a radius of half that gives fully
        // round ends; the inner pill does the same with 0.78s and 0.39s.
        Shape pill = RoundRect(cv.box.Inset(s * 0.03f), s * 0.47f);
        cv.image.Fill(pill, Palette::White);
        Shape inner = RoundRect(cv.box.Inset(s * 0.11f), s * 0.39f);
        cv.image.Fill(inner, Linear(cv.At(0, 0), cv.At(0, 1), color.Lighter(0.2f), color.Darker(0.1f)));
        return;
    }
    cv.image.FillSoft(Circle(c + Vec{0, s * 0.03f}, r), s * 0.04f, Solid(Palette::Shadow.WithAlpha(0.35f)));
    cv.image.Fill(Circle(c, r), Palette::White);
    cv.image.Fill(Circle(c, r * 0.82f),
                  Linear({0, c.y - r}, {0, c.y + r}, color.Lighter(0.2f), color.Darker(0.1f)));
}

// A dark pill with a coin at its left end. The coin's box is a square of 0.8h, and the rest of the
// width stays free.
void PaintPriceTag(Canvas& cv) {
    float h = cv.h();
    Shape pill = RoundRect(cv.box, h * 0.5f);
    cv.image.Fill(pill, Rgba::Hex(0x101A33, 0.88f));
    // The width is in image units and does not scale, so the edge stays a hairline at any size.
    // Pulling it inwards by that width keeps it within the pill.
    cv.image.Fill(Outline(Grow(pill, -0.75f), 0.75f), Palette::Gold.WithAlpha(0.7f));
    Canvas coin{cv.image,
                Box{cv.box.x0 + h * 0.1f, cv.box.y0 + h * 0.1f, cv.box.x0 + h * 0.9f, cv.box.y1 - h * 0.1f},
                cv.fonts, cv.uiScale};
    PaintCoin(coin);
}

// A flat pill with half-round ends and a faint light hairline, for any colour including a
// see-through one.
void PaintPill(Canvas& cv, Rgba color) {
    Shape pill = RoundRect(cv.box, cv.h() * 0.5f);
    cv.image.Fill(pill, color);
    cv.image.Fill(Outline(Grow(pill, -0.75f), 0.75f), Palette::White.WithAlpha(0.12f));
}

void PaintScoreBarBack(Canvas& cv) {
    float h = cv.h();
    Shape bar = RoundRect(cv.box, h * 0.5f);
    cv.image.Fill(bar, Rgba::Hex(0x0B1530, 0.6f));
    cv.image.Fill(Outline(Grow(bar, -0.75f), 0.75f), Palette::White.WithAlpha(0.18f));
    // A dark strip under the upper edge makes the bar look hollow.
    cv.image.Fill(
        RoundRect({cv.box.x0 + h * 0.2f, cv.box.y0 + h * 0.12f, cv.box.x1 - h * 0.2f, cv.box.y0 + h * 0.3f},
                  h * 0.1f),
        Palette::Shadow.WithAlpha(0.35f));
}

// Takes no progress value and fills the whole width of its box, so how much of the bar shows is up
// to the caller.
void PaintScoreBarFill(Canvas& cv) {
    float h = cv.h();
    // The inset leaves the back's border visible when both are painted in equal boxes: at a height
    // of 50 it is 7, and the fill is 36 high.
    Box inner = cv.box.Inset(h * 0.14f);
    Shape bar = RoundRect(inner, inner.height() * 0.5f);
    cv.image.Fill(bar,
                  Linear({0, inner.y0}, {0, inner.y1}, Palette::Gold.Lighter(0.35f), Palette::GoldShadow));
    cv.image.Fill(RoundRect({inner.x0 + h * 0.15f, inner.y0 + h * 0.08f, inner.x1 - h * 0.15f,
                             inner.y0 + inner.height() * 0.4f},
                            h * 0.1f),
                  Palette::White.WithAlpha(0.35f));
}

// Both states have the same shadow and the same 0.05s rim, so a mark keeps its size when it lights
// up.
void PaintStarMark(Canvas& cv, bool lit) {
    float s = Side(cv);
    Vec c = cv.box.center();
    Shape star = Star(c, s * 0.46f, s * 0.21f, 5);
    cv.image.FillSoft(Translate(star, {0, s * 0.05f}), s * 0.05f, Solid(Palette::Shadow.WithAlpha(0.45f)));
    if (lit) {
        GoldFill(cv, star, s * 0.05f);
    } else {
        cv.image.Fill(Grow(star, s * 0.05f), Rgba::Hex(0x2B3350));
        cv.image.Fill(star, Rgba::Hex(0x5C6789));
    }
}

void PaintComboArrow(Canvas& cv, bool lit) {
    float w = cv.w(), h = cv.h();
    Box b = cv.box;
    // The thickness of the chevron measured across. At a width of 100 the tip is at 92 and the
    // inner notch at 50, the same 42 apart as the left corners at 8 and 50.
    float t = w * 0.42f;
    Shape chevron = Polygon({{b.x0 + w * 0.08f, b.y0 + h * 0.06f},
                             {b.x0 + w * 0.08f + t, b.y0 + h * 0.06f},
                             {b.x1 - w * 0.08f, b.y0 + h * 0.5f},
                             {b.x0 + w * 0.08f + t, b.y1 - h * 0.06f},
                             {b.x0 + w * 0.08f, b.y1 - h * 0.06f},
                             {b.x1 - w * 0.08f - t, b.y0 + h * 0.5f}});
    if (lit) {
        // The soft gold goes under the chevron, so only the part that spreads past its edge shows
        // as a glow.
        cv.image.FillSoft(chevron, w * 0.12f, Solid(Palette::Gold.WithAlpha(0.45f)));
        GoldFill(cv, chevron, std::max(0.6f, w * 0.04f));
    } else {
        cv.image.Fill(chevron, Palette::White.WithAlpha(0.2f));
        cv.image.Fill(Outline(chevron, std::max(0.5f, w * 0.02f)), Palette::White.WithAlpha(0.28f));
    }
}

// An empty card place: a faint dark body with the corners of a card of this width, and a dashed
// line just inside its edge.
void PaintSlot(Canvas& cv) {
    float w = cv.w();
    Shape body = RoundRect(cv.box.Inset(w * 0.02f), CardCornerRadius(w));
    cv.image.Fill(body, Palette::Shadow.WithAlpha(0.22f));
    Vec c = cv.box.center();
    // A pattern of 26 wedges around the centre, given as a distance function that is below zero
    // inside. The centre and width are captured by value, so the shape does not lean on this
    // call's variables.
    Shape dashes{[c, w](Vec p) {
                     float a = std::atan2(p.y - c.y, p.x - c.x);
                     // The angle gives -13 to 13 steps, and adding 26 keeps the number positive,
                     // since fmod would return negative fractions otherwise. The result is the
                     // place within one step, from 0 to 1.
                     float m = std::fmod(a / (2 * kPi) * 26.f + 26.f, 1.f);
                     // Below zero for m between 0.28 and 0.72, so a dash takes 44 percent of its
                     // step. The factor turns the fraction into a length that grows with the card.
                     return (std::fabs(m - 0.5f) - 0.22f) * w * 0.3f;
                 },
                 cv.box};
    cv.image.Fill(Intersect(Outline(Grow(body, -w * 0.02f), std::max(0.7f, w * 0.018f)), dashes),
                  Palette::White.WithAlpha(0.5f));
}

void PaintGlow(Canvas& cv, Rgba color) {
    Vec c = cv.box.center();
    float r = Side(cv) * 0.5f;
    // Fades to the same colour at zero opacity, exactly at the circle's radius, so neither a tint
    // nor an edge shows at the rim.
    cv.image.Fill(Circle(c, r), Radial(c, r, color, color.WithAlpha(0)));
}

void PaintRays(Canvas& cv) {
    Vec c = cv.box.center();
    float r = Side(cv) * 0.5f;
    // Clipping to this ring is what keeps the middle clear, as the rays themselves all start at
    // the centre.
    Shape ring = Subtract(Circle(c, r), Circle(c, r * 0.62f));
    cv.image.PushClip(ring);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, one every 30 degrees. Half a ray is 6 degrees, so rays of 12 alternate with
        // gaps of 18.
        float a = i * kPi / 6, hw = kPi / 30;
        // The triangles run on to 1.2r so that their straight outer ends fall outside the ring and
        // are clipped away.
        cv.image.Fill(Polygon({c, c + Vec{std::cos(a - hw), std::sin(a - hw)} * (r * 1.2f),
                               c + Vec{std::cos(a + hw), std::sin(a + hw)} * (r * 1.2f)}),
                      Radial(c, r, Palette::Gold.Lighter(0.3f).WithAlpha(0.55f), Palette::Gold.WithAlpha(0)));
    }
    cv.image.PopClip();
}

// A plain rectangle that is darkest at the top and fades to nothing at its lower edge, so no line
// shows where it ends.
void PaintTopBar(Canvas& cv) {
    cv.image.Fill(RoundRect(cv.box, 0), Linear(cv.At(0, 0), cv.At(0, 1), Palette::Shadow.WithAlpha(0.55f),
                                               Palette::Shadow.WithAlpha(0)));
}

// The top bar's fade turned over: clear at its upper edge and darkest at the bottom.
void PaintBottomBar(Canvas& cv) {
    cv.image.Fill(RoundRect(cv.box, 0), Linear(cv.At(0, 0), cv.At(0, 1), Palette::Shadow.WithAlpha(0),
                                               Palette::Shadow.WithAlpha(0.5f)));
}

// Scatters 60 short strips. The places come from hashes of the index, so repeated calls with the
// same box paint the same picture.
void PaintConfetti(Canvas& cv) {
    const std::array<Rgba, 5> colors = {Palette::Gold, Palette::KeyRed, Palette::KeyGreen, Palette::KeyBlue,
                                        Palette::White};
    float s = Side(cv);
    for (uint32_t i = 0; i < 60; ++i) {
        // Each property hashes with its own first argument; sharing one would tie place, length
        // and angle together. Only the centres are placed in the box, so a strip can stick out at
        // the edge.
        Vec c = cv.At(Hash01(0xC0F, i), Hash01(0xC10, i));
        float len = s * (0.012f + 0.012f * Hash01(0xC11, i));
        // Half a turn is enough, as a strip looks the same when turned by 180 degrees.
        float a = Hash01(0xC12, i) * kPi;
        Vec d = Vec{std::cos(a), std::sin(a)} * len;
        cv.image.Fill(Segment(c - d, c + d, len * 0.4f), colors[i % colors.size()]);
    }
}

// The match is exact and case-sensitive. A true here means that PaintIcon will find a painter for
// the same name.
bool IsIconName(const std::string& icon) {
    return Icons().count(icon) > 0;
}

// For an unknown name it returns false before painting, so the caller can draw something else
// instead.
bool PaintIcon(Canvas& cv, const std::string& icon) {
    auto it = Icons().find(icon);
    if (it == Icons().end()) return false;
    it->second(cv, cv.box.center(), Side(cv));
    return true;
}

}  // namespace Art
