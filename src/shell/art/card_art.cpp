/*
 * Paints the card sprites: faces, joker, back, shadow and the ice laid over them. Glyph heights
 * and radii follow the canvas width, so a card keeps its look at different sizes, while thin lines
 * have a minimum in pixels. A skin name becomes a CardFace through ParseCardSkin, and
 * PaintCardFace then builds the picture in layers: blank body, corner indices, a court figure or
 * one large pip, and ice last. Later layers cover earlier ones, so their order matters. CardBody
 * gives the silhouette that body, edge, shadow and ice share.
 */
#include "shell/art/card_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shell/art/palette.h"
#include "shell/art/readable_art.h"

namespace Art {

namespace {

// Indexed by rank - 1. The same strings serve as the skin name's first part and as the text drawn
// on the card.
constexpr std::array<const char*, 13> kRankNames = {"A", "2", "3",  "4", "5", "6", "7",
                                                    "8", "9", "10", "J", "Q", "K"};
// In the order of CardSuit, as kSuitGlyphs is too: both are indexed by the enum's value, so the
// three must change together.
constexpr std::array<const char*, 4> kSuitSkinNames = {"Spades", "Hearts", "Diamonds", "Cross"};
// U+2660 U+2665 U+2666 U+2663 from DejaVu Sans.
constexpr std::array<const char*, 4> kSuitGlyphs = {"\xE2\x99\xA0", "\xE2\x99\xA5", "\xE2\x99\xA6",
                                                    "\xE2\x99\xA3"};

Rgba SuitColor(CardSuit s) {
    return (s == CardSuit::Hearts || s == CardSuit::Diamonds) ? Palette::RedSuit : Palette::BlackSuit;
}

Shape CardBody(const Canvas& cv) {
    return RoundRect(cv.box, CardCornerRadius(cv.w()));
}

// 1.1% of the width, but at least half a pixel so the edge survives on tiny cards. Painters shrink
// the body by this amount before outlining it, which keeps the line within the silhouette.
float EdgeHalfWidth(const Canvas& cv) {
    return std::max(0.5f, cv.w() * 0.011f);
}

void PaintBlank(Canvas& cv) {
    Shape body = CardBody(cv);
    cv.image.Fill(body, Linear(cv.At(0, 0), cv.At(0, 1), Palette::CardFace, Rgba::Hex(0xF6F1E4)));
    cv.image.Fill(Outline(Grow(body, -EdgeHalfWidth(cv)), EdgeHalfWidth(cv)), Palette::CardEdge);
}

// Rank over suit in the top-left corner, turned in the bottom-right one.
void PaintIndices(Canvas& cv, const std::string& rank, const std::string& suitGlyph, Rgba color) {
    float w = cv.w();
    Mask rankMask = cv.fonts.RenderInkHeight(rank, Face::Bold, w * 0.19f);
    Mask suitMask = cv.fonts.RenderInkHeight(suitGlyph, Face::Regular, w * 0.15f);
    // Rank and suit share one centre line, set by the wider of the two, so a broad "10" moves the
    // suit below it along instead of sticking out to the left.
    float colCenter = w * 0.085f + std::max(rankMask.ink.width(), suitMask.ink.width()) / 2.f;
    float rankTop = w * 0.08f;
    Vec rankC{cv.box.x0 + colCenter, cv.box.y0 + rankTop + rankMask.ink.height() / 2.f};
    float suitTop = rankTop + rankMask.ink.height() + w * 0.045f;
    Vec suitC{cv.box.x0 + colCenter, cv.box.y0 + suitTop + suitMask.ink.height() / 2.f};
    Paint p = Solid(color);
    DrawCentered(cv, rankMask, rankC, p);
    DrawCentered(cv, suitMask, suitC, p);
    // The sum of two opposite corners, so `far - p` mirrors p through the card's centre. For a box
    // from (3, 3) to (103, 143) it is (106, 146), and a mark at (15, 20) gets its twin at (91,
    // 126).
    Vec far{cv.box.x1 + cv.box.x0, cv.box.y1 + cv.box.y0};
    DrawCentered(cv, rankMask.Rotated180(), far - rankC, p);
    DrawCentered(cv, suitMask.Rotated180(), far - suitC, p);
}

Shape Crown(Vec c, float width) {
    // y grows downwards, so the base lies at +0.5h and the middle tip at -0.6h. A crown 30 wide
    // has h = 15: its base is 7.5 below `c` and its tip 9 above. The outer tips lean out 5% past
    // the half width.
    float hw = width / 2, h = width * 0.5f;
    std::vector<Vec> pts = {
        {c.x - hw, c.y + h * 0.5f}, {c.x - hw * 1.05f, c.y - h * 0.45f},
        {c.x - hw * 0.5f, c.y},     {c.x, c.y - h * 0.6f},
        {c.x + hw * 0.5f, c.y},     {c.x + hw * 1.05f, c.y - h * 0.45f},
        {c.x + hw, c.y + h * 0.5f},
    };
    Shape body = Polygon(pts);
    float jewel = width * 0.085f;
    body = Union(body, Circle({c.x - hw * 1.05f, c.y - h * 0.45f}, jewel));
    body = Union(body, Circle({c.x, c.y - h * 0.6f}, jewel));
    body = Union(body, Circle({c.x + hw * 1.05f, c.y - h * 0.45f}, jewel));
    return body;
}

void PaintGoldShape(Canvas& cv, const Shape& s, float outline) {
    Box b = s.bounds;
    // The grown shadow goes first and the gold covers its middle, leaving a dark rim `outline`
    // wide. The gradient runs over the shape's own bounds, so a small star gets the full range
    // from light to dark.
    cv.image.Fill(Grow(s, outline), Palette::GoldShadow);
    cv.image.Fill(s, Linear({0, b.y0}, {0, b.y1}, Palette::Gold.Lighter(0.35f), Palette::Gold.Darker(0.08f)));
}

void PaintCourt(Canvas& cv, const CardFace& face, const std::string& letter) {
    float w = cv.w();
    Rgba color = SuitColor(face.suit);
    // A thin inner frame tells court cards apart at a glance.
    Box frame = cv.box.Inset(w * 0.27f);
    // The inset sets the sides; top and bottom are then moved out to 0.2 of the width. On a 100 by
    // 140 card the frame is 46 wide and 100 high.
    frame.y0 = cv.box.y0 + w * 0.2f;
    frame.y1 = cv.box.y1 - w * 0.2f;
    cv.image.Fill(RoundRect(frame, w * 0.06f), color.WithAlpha(0.06f));
    cv.image.Fill(Outline(RoundRect(frame, w * 0.06f), std::max(0.5f, w * 0.008f)), color.WithAlpha(0.35f));
    Mask big = cv.fonts.RenderInkHeight(letter, Face::Bold, w * 0.42f);
    Vec c = cv.At(0.5f, 0.6f);
    DrawCentered(cv, big, c, Solid(color));
    float crownW = w * 0.3f;
    // Measured from the letter's real ink height, so the crown sits on whichever letter is drawn.
    // At width 100 with 42 pixels of ink, the crown's centre is 21 + 12.6 = 33.6 above the
    // letter's centre and its base about 5 above the ink.
    Vec crownC{c.x, c.y - big.ink.height() / 2.f - crownW * 0.42f};
    PaintGoldShape(cv, Crown(crownC, crownW), std::max(0.6f, w * 0.012f));
}

}  // namespace

// Strips the frozen suffix first, then splits at the first underscore: "K_Spades_Frozen" becomes
// frozen, "K" and "Spades", giving rank 13. Both parts must match a table entry exactly, so
// "Key_Red" fails on its rank and "Joker_Frozen" for want of a second underscore.
std::optional<CardFace> ParseCardSkin(const std::string& name) {
    std::string base = name;
    CardFace face;
    const std::string frozen = "_Frozen";
    if (base.size() > frozen.size() &&
        base.compare(base.size() - frozen.size(), frozen.size(), frozen) == 0) {
        face.frozen = true;
        base.resize(base.size() - frozen.size());
    }
    size_t us = base.find('_');
    if (us == std::string::npos) return std::nullopt;
    std::string rank = base.substr(0, us), suit = base.substr(us + 1);
    auto r = std::find(kRankNames.begin(), kRankNames.end(), rank);
    if (r == kRankNames.end()) return std::nullopt;
    face.rank = static_cast<int>(r - kRankNames.begin()) + 1;
    // "Clubs" is accepted on input, but CardSkinName writes "Cross", so "6_Clubs" comes back as
    // "6_Cross".
    if (suit == "Clubs") suit = "Cross";
    auto s = std::find(kSuitSkinNames.begin(), kSuitSkinNames.end(), suit);
    if (s == kSuitSkinNames.end()) return std::nullopt;
    face.suit = static_cast<CardSuit>(s - kSuitSkinNames.begin());
    return face;
}

// The inverse of ParseCardSkin. The rank must be 1 to 13, since it indexes the table without a
// check.
std::string CardSkinName(const CardFace& face) {
    std::string n =
        std::string(kRankNames[face.rank - 1]) + "_" + kSuitSkinNames[static_cast<int>(face.suit)];
    return face.frozen ? n + "_Frozen" : n;
}

void PaintCardFace(Canvas& cv, const CardFace& face) {
    PaintBlank(cv);
    Rgba color = SuitColor(face.suit);
    const std::string glyph = kSuitGlyphs[static_cast<int>(face.suit)];
    PaintIndices(cv, kRankNames[face.rank - 1], glyph, color);
    // Jack, queen and king (11 to 13) get the framed letter. The others show one pip whatever
    // their rank, larger for the ace: 60 pixels high against 46 on a card 100 wide.
    if (face.rank >= 11) {
        PaintCourt(cv, face, kRankNames[face.rank - 1]);
    } else {
        float size = face.rank == 1 ? 0.6f : 0.46f;
        Mask pip = cv.fonts.RenderInkHeight(glyph, Face::Regular, cv.w() * size);
        DrawCentered(cv, pip, cv.At(0.5f, 0.56f), Solid(color));
    }
    if (face.frozen) PaintClearIce(cv);
}

void PaintJoker(Canvas& cv, bool frozen) {
    float w = cv.w();
    Shape body = CardBody(cv);
    cv.image.Fill(body, Palette::Cream);
    Shape inner = RoundRect(cv.box.Inset(w * 0.05f), CardCornerRadius(w) * 0.7f);
    cv.image.Fill(
        inner,
        LinearStops(cv.At(0, 0), cv.At(1, 1),
                    {{0.f, Rgba::Hex(0x5B4BD6)}, {0.55f, Rgba::Hex(0x3A2E9E)}, {1.f, Rgba::Hex(0x7A2E9E)}}));
    // The clip keeps the soft glow from spilling over the cream border.
    cv.image.PushClip(inner);
    cv.image.FillSoft(Circle(cv.At(0.5f, 0.5f), w * 0.34f), w * 0.22f, Solid(Palette::Gold.WithAlpha(0.45f)));
    cv.image.PopClip();
    Shape star = Star(cv.At(0.5f, 0.47f), w * 0.3f, w * 0.13f, 5);
    PaintGoldShape(cv, star, std::max(0.8f, w * 0.018f));
    Mask label = cv.fonts.RenderInkHeight("JOKER", Face::Bold, w * 0.085f);
    DrawCentered(cv, label, cv.At(0.5f, 0.77f), Solid(Palette::Cream));
    float cornerR = w * 0.075f;
    PaintGoldShape(cv, Star(cv.At(0.19f, 0.14f), cornerR, cornerR * 0.45f, 5), 0.6f);
    // The first corner star's place mirrored through the centre: 0.19 becomes 0.81 and 0.14
    // becomes 0.86.
    PaintGoldShape(cv, Star(cv.At(0.81f, 0.86f), cornerR, cornerR * 0.45f, 5, 3.14159265f), 0.6f);
    cv.image.Fill(Outline(Grow(body, -EdgeHalfWidth(cv)), EdgeHalfWidth(cv)), Palette::CardEdge);
    // Joker and back take the full PaintIce, while card faces use PaintClearIce.
    if (frozen) PaintIce(cv, 1.f);
}

void PaintCardBack(Canvas& cv, bool frozen) {
    float w = cv.w();
    Shape body = CardBody(cv);
    cv.image.Fill(body, Palette::Cream);
    Box innerBox = cv.box.Inset(w * 0.055f);
    Shape inner = RoundRect(innerBox, CardCornerRadius(w) * 0.65f);
    cv.image.Fill(inner, Radial(cv.At(0.5f, 0.42f), w * 0.9f, Palette::CardBack.Lighter(0.12f),
                                Palette::CardBack.Darker(0.18f)));
    // The diamond lattice: two families of diagonal lines.
    float spacing = w * 0.15f, hw = std::max(0.45f, w * 0.011f);
    Vec origin = cv.box.center();
    // A distance function, negative inside a line. The factor 0.7071 (one over the square root of
    // two) keeps u and v in pixels along the two diagonals. lineDist is the distance to the
    // nearest multiple of `spacing`: with 15, t = 14 gives fmod(21.5, 15) = 6.5 and so 1. Taking
    // the smaller of the two distances joins both families of lines.
    Shape lattice{[=](Vec p) {
                      Vec q = p - origin;
                      float u = (q.x + q.y) * 0.70710678f, v = (q.x - q.y) * 0.70710678f;
                      auto lineDist = [spacing](float t) {
                          float m = std::fmod(std::fabs(t) + spacing / 2, spacing);
                          return std::fabs(m - spacing / 2);
                      };
                      return std::min(lineDist(u), lineDist(v)) - hw;
                  },
                  innerBox};
    Box latticeBox = innerBox.Inset(w * 0.05f);
    Shape latticeArea = RoundRect(latticeBox, CardCornerRadius(w) * 0.4f);
    // The lattice's bounds reach to innerBox, so this clip is what leaves a plain band around it.
    cv.image.PushClip(latticeArea);
    cv.image.Fill(lattice, Palette::BackLattice.WithAlpha(0.8f));
    cv.image.PopClip();
    cv.image.Fill(Outline(latticeArea, hw), Palette::BackLattice.WithAlpha(0.9f));
    // A medallion in the middle.
    Vec c = cv.box.center();
    float r = w * 0.17f;
    std::vector<Vec> diamond = {{c.x, c.y - r * 1.3f}, {c.x + r, c.y}, {c.x, c.y + r * 1.3f}, {c.x - r, c.y}};
    // Painted from the outside in: dark surround, gold diamond, then the blue-back core that
    // leaves the gold as a ring.
    cv.image.Fill(Grow(Polygon(diamond), w * 0.03f), Palette::CardBack.Darker(0.1f));
    PaintGoldShape(cv, Polygon(diamond), std::max(0.5f, w * 0.01f));
    std::vector<Vec> core = {
        {c.x, c.y - r * 0.6f}, {c.x + r * 0.46f, c.y}, {c.x, c.y + r * 0.6f}, {c.x - r * 0.46f, c.y}};
    cv.image.Fill(Polygon(core), Palette::CardBack.Lighter(0.05f));
    cv.image.Fill(Outline(Grow(body, -EdgeHalfWidth(cv)), EdgeHalfWidth(cv)), Palette::CardEdge.Darker(0.1f));
    if (frozen) PaintIce(cv, 1.f);
}

void PaintCardShadow(Canvas& cv) {
    // The blur grows with the card, and the body is shrunk by 0.3 of it first so that the shadow
    // does not look wider than the card.
    float soft = cv.w() * 0.06f;
    cv.image.FillSoft(Grow(CardBody(cv), -soft * 0.3f), soft, Solid(Palette::Shadow.WithAlpha(0.5f)));
}

// `strength` scales the opacity of every layer here, so ice can fade in or out without its shapes
// moving.
void PaintIce(Canvas& cv, float strength) {
    float w = cv.w();
    Shape body = CardBody(cv);
    cv.image.PushClip(body);
    cv.image.Fill(body, Linear(cv.At(0, 0), cv.At(1, 1),
                               Palette::Ice.Lighter(0.2f).WithAlpha(Palette::IceAlpha * strength),
                               Palette::Ice.WithAlpha(Palette::IceAlpha * strength)));
    // The crystalline edge: a ring of frost whose inner border is jagged like broken ice.
    std::vector<Vec> jag;
    const int perSide = 9;
    Box b = cv.box;
    // Depends on the vertex number and a fixed seed rather than on a running random state, so
    // repainting gives the same frost. On a card 100 wide a hash of 0 means 4.5 pixels and a hash
    // of 1 would mean 12.
    auto depth = [&](int i) { return w * (0.045f + 0.075f * Hash01(0x1CE, static_cast<uint32_t>(i))); };
    // `k` runs on across the four sides, 0 to 35, so that each vertex hashes a number of its own.
    // The sides go clockwise from the top left, which makes the points one closed outline.
    int k = 0;
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x0 + b.width() * i / perSide, b.y0 + depth(k)});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x1 - depth(k), b.y0 + b.height() * i / perSide});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x1 - b.width() * i / perSide, b.y1 - depth(k)});
    for (int i = 0; i < perSide; ++i, ++k) jag.push_back({b.x0 + depth(k), b.y1 - b.height() * i / perSide});
    // What is left of the body outside the jagged outline is the frost.
    Shape frostRing = Subtract(body, Polygon(jag));
    cv.image.Fill(frostRing, Palette::White.WithAlpha(0.62f * strength));
    cv.image.Fill(Outline(Grow(body, -w * 0.018f), std::max(0.6f, w * 0.012f)),
                  Palette::White.WithAlpha(0.95f * strength));
    // Two shine streaks across the block.
    auto streak = [&](float at, float width) {
        // The band leans left by half the card's height on its way down. A streak at 1.0 therefore
        // starts at the right edge and, on a 100 by 140 card, ends at x = 30; the clip cuts off
        // what lies outside.
        float x = b.x0 + b.width() * at;
        std::vector<Vec> s = {{x, b.y0},
                              {x + width, b.y0},
                              {x + width - b.height() * 0.5f, b.y1},
                              {x - b.height() * 0.5f, b.y1}};
        cv.image.Fill(Polygon(s), Palette::White.WithAlpha(0.22f * strength));
    };
    streak(0.72f, w * 0.16f);
    streak(1.0f, w * 0.06f);
    // Sparkles.
    for (int i = 0; i < 3; ++i) {
        // Separate seeds for x, y and size keep the three values from moving together.
        Vec c = cv.At(0.2f + 0.6f * Hash01(0x5CA, i), 0.15f + 0.7f * Hash01(0x5CB, i));
        float r = w * (0.04f + 0.03f * Hash01(0x5CC, i));
        cv.image.Fill(Star(c, r, r * 0.22f, 4), Palette::White.WithAlpha(0.9f * strength));
    }
    cv.image.PopClip();
}

}  // namespace Art
