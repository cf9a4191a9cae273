/*
 * Finds how many pixels a world unit may take on a screen, then places the board, stock row and
 * booster row at that scale. PixelsPerUnit turns each limit into a largest scale and takes the
 * smallest; Place stacks the same parts again with the scale it is given. The two must change
 * together, or a gap added to one alone makes parts overlap or wastes space.
 */
#include "scenes/table_layout.h"

#include <algorithm>
#include <cmath>

#include "core/card_object.h"

namespace TableLayout {

namespace {

constexpr float CardHeight = CardWorldSize.y;

// Measure fills this by position, so the order of the fields must match its return list.
struct Metrics {
    float topBar, margin, aboveRow, arrows, barWidth, barBelow, barAbove, safe, columnHud, columnHudWidth;
};

Metrics Measure(const Screen& s) {
    const float h = s.hudScale, b = s.barScale;
    return {TopBarHeight * h,     Margin * h,     AboveRow * h,
            ArrowsHalfHeight * h, BarWidth * b,   BarBelowCentre * b,
            BarAboveCentre * b,   SafeBottom * b, (PillsTop + PillHeight + ColumnBarGap + ScoreBarHeight) * h,
            ColumnHudWidth * h};
}

// The landscape column's width at `p`: the row's cards, the booster row or the pills.
float ColumnWidth(const Table& t, const Metrics& m, float p) {
    return std::max({(t.rowRight - t.rowLeft) * p, m.barWidth, m.columnHudWidth});
}

float RowWidth(const Table& t) {
    return t.rowRight - t.rowLeft;
}

// Over the stock row's cards: the stock's counter badge, or the combo arrows over the swap pile.
float AboveCards(const Metrics& m, float p) {
    return std::max(m.aboveRow, (ArrowsAboveSwap - CardHeight / 2) * p + m.arrows);
}

// Each limit solves for the scale at which one constraint is just met. The row grows with the
// scale too, which is why CardHeight stands in the divisors: half a card when the row's centre is
// fixed, a whole card when the row rests on the buttons.
float PortraitPixelsPerUnit(const Screen& s, const Table& t, const Metrics& m) {
    const float barTop = m.safe + m.barBelow + m.barAbove;
    const float room = s.height - m.topBar - m.aboveRow;
    // The row stands at its share of the height, or higher where the buttons need it.
    const float byShare = Fill * (room - PortraitRowShare * s.height) / (t.board.y + Fill * CardHeight / 2);
    const float byBar = Fill * (room - barTop - m.margin) / (t.board.y + Fill * CardHeight);
    const float byWidth = Fill * s.width / t.board.x;
    const float byRow = (s.width / 2 - m.margin) / std::max(-t.rowLeft, t.rowRight);
    return std::min({byShare, byBar, byWidth, byRow});
}

float LandscapePixelsPerUnit(const Screen& s, const Table& t, const Metrics& m) {
    const float across = s.width - 3 * m.margin;
    // The column is as wide as the scaled row or the fixed buttons and pills, whichever is larger;
    // taking the smaller scale covers both cases.
    const float byWidth = std::min(Fill * across / (t.board.x + Fill * RowWidth(t)),
                                   Fill * (across - std::max(m.barWidth, m.columnHudWidth)) / t.board.x);
    const float byHeight = LandscapeFill * (s.height - 2 * m.margin) / t.board.y;
    // The side column: the pills, the row's cards with what stands over them, a gap, the buttons.
    const float column =
        s.height - m.margin - m.columnHud - m.margin - m.safe - m.barBelow - m.barAbove - m.margin;
    const float byColumn = std::min((column - m.aboveRow) / CardHeight,
                                    (column - m.arrows) / (CardHeight / 2 + ArrowsAboveSwap));
    return std::min({byWidth, byHeight, byColumn});
}

}  // namespace

float PixelsPerUnit(const Screen& s, const Table& t, float cap) {
    if (s.width <= 0 || s.height <= 0 || t.board.x <= 0 || t.board.y <= 0) return cap;
    const Metrics m = Measure(s);
    const float fit = s.landscape ? LandscapePixelsPerUnit(s, t, m) : PortraitPixelsPerUnit(s, t, m);
    // On a 1080 by 1920 screen a card may be at most 0.24 * 1080 = 259.2 pixels high.
    const float largest = MaxCardShare * std::min(s.width, s.height) / CardHeight;
    // The floor is applied last, so the result is at least 1 even when a limit comes out zero or
    // negative.
    return std::max(1.f, std::min({fit, largest, cap}));
}

Plan Place(const Screen& s, const Table& t, float p) {
    const Metrics m = Measure(s);
    const float half = CardHeight / 2 * p;
    const float rowMid = (t.rowLeft + t.rowRight) / 2 * p;
    Plan plan;
    if (!s.landscape) {
        plan.barCentre = {s.width / 2, m.safe + m.barBelow};
        const float barTop = plan.barCentre.y + m.barAbove;
        // At height 1920 and scales of 1 the share gives 403.2 and the buttons need 226 plus half
        // a card, so the buttons decide once half a card exceeds 177.2 pixels.
        plan.rowCentre = {s.width / 2 + rowMid,
                          std::max(PortraitRowShare * s.height, barTop + m.margin + half)};
        const float top = s.height - m.topBar;
        const float bottom = plan.rowCentre.y + half + m.aboveRow;
        plan.boardCentre = {s.width / 2, (top + bottom) / 2};
        return plan;
    }
    const float side = ColumnWidth(t, m, p);
    plan.columnRight = s.width - m.margin;
    plan.columnLeft = plan.columnRight - side;
    const float sideCentre = (plan.columnLeft + plan.columnRight) / 2;
    const float block = m.barBelow + m.barAbove + m.margin + 2 * half + AboveCards(m, p);
    const float low = m.safe, high = s.height - m.columnHud - m.margin;
    // Spare height is split evenly below and above the block; without the clamp a block that is
    // too tall would sink into the bottom strip.
    const float blockBottom = low + std::max(0.f, (high - low - block) / 2);
    plan.barCentre = {sideCentre, blockBottom + m.barBelow};
    plan.rowCentre = {sideCentre, plan.barCentre.y + m.barAbove + m.margin + half};
    // With width 1280, margin 14 and a 380 column, the column starts at 886, the board's band ends
    // at 872 and its centre is 443.
    const float boardRight = s.width - 2 * m.margin - side;
    plan.boardCentre = {(m.margin + boardRight) / 2, s.height / 2};
    return plan;
}

}  // namespace TableLayout
