/*
 * Builds the blast from the outside in: a soft glow, two stars, a bright core, then sparks over
 * them.
 */
#include "shell/art/effects_art.h"

#include <algorithm>

#include "shell/art/palette.h"

namespace Art {

void PaintExplosion(Canvas& cv) {
    const float s = std::min(cv.w(), cv.h());
    const Vec c = cv.box.center();
    const Rgba flame = Rgba::Hex(0xFF7A1A), ember = Rgba::Hex(0xD0312D);
    cv.image.FillSoft(Circle(c, s * 0.42f), s * 0.08f,
                      Radial(c, s * 0.5f, flame.WithAlpha(0.8f), ember.WithAlpha(0.f)));
    cv.image.Fill(Star(c, s * 0.46f, s * 0.26f, 11, 0.2f), ember.WithAlpha(0.9f));
    cv.image.Fill(Star(c, s * 0.38f, s * 0.22f, 9), flame);
    cv.image.Fill(Circle(c, s * 0.2f), Radial(c, s * 0.2f, Palette::White, Palette::Gold));
    // Each spark keeps to its own eighth of the circle, 0.3 to 0.42 s from the centre; fixed hash
    // seeds repeat the same scatter on each call.
    for (int i = 0; i < 8; ++i) {
        const Vec p =
            c + Rotate({s * (0.3f + 0.12f * Hash01(0xB0B, i)), 0}, 6.2831853f * (i + Hash01(0xB0C, i)) / 8);
        cv.image.Fill(Circle(p, s * 0.025f), Palette::Gold.Lighter(0.3f));
    }
}

}  // namespace Art
