/*
 * Lays the catalog's sprites out in a grid of 13 columns, in the order KnownSpriteNames lists
 * them.
 */
#include "shell/art/art_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/art/art_library.h"
#include "shell/art/catalog.h"

namespace Art {

namespace {

// The size a sprite is shown at on the sheet, from its usual shape.
void SheetSize(const std::string& name, int cardWidth, int& w, int& h) {
    w = cardWidth;
    h = cardWidth * 7 / 5;
    auto aspect = NaturalAspect(name);
    // The exact comparison works because NaturalAspect returns the literal 1 for square sprites.
    if (aspect && *aspect == 1.f) h = w;
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (starts("Button_") || name == "Ribbon" || name == "PriceTag" || name == "Pill" || starts("ScoreBar"))
        h = w / 3;
    if (starts("ComboArrow")) w = h = cardWidth / 2;
}

}  // namespace

Image PaintArtSheet(Fonts& fonts, int cardWidth) {
    const std::vector<std::string> names = KnownSpriteNames();
    const int cols = 13, pad = std::max(6, cardWidth / 10);
    const int cellW = cardWidth + pad, cellH = cardWidth * 7 / 5 + pad;
    // Rounds up, so 14 names take (14 + 12) / 13 = 2 rows.
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    Image sheet(cols * cellW + pad, rows * cellH + pad);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.Put(x, y, Rgba::Hex(0x1E5A6E));
    for (size_t i = 0; i < names.size(); ++i) {
        int w = 0, h = 0;
        SheetSize(names[i], cardWidth, w, h);
        auto painted = PaintSprite(names[i], w, h, fonts);
        // A name that cannot be painted leaves its cell empty, and the later ones keep their
        // places.
        if (!painted) continue;
        // Taking the margin off lines up the contents rather than the image corners; soft edges
        // spill into the padding.
        sheet.Draw(painted->image, static_cast<int>(i % cols) * cellW + pad - painted->margin,
                   static_cast<int>(i / cols) * cellH + pad - painted->margin);
    }
    return sheet;
}

}  // namespace Art
