#include "shell/art/table_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/art/palette.h"

namespace Art {

namespace {

struct Peak {
    float x, height, slope;
};

// A ridge line as the highest of a few straight-flanked peaks, roughened a little.
float RidgeHeight(const std::vector<Peak>& peaks, float x, uint32_t seed) {
    float h = 0;
    for (const Peak& p : peaks) h = std::max(h, p.height - std::fabs(x - p.x) * p.slope);
    float n = 0.012f * std::sin(x * 37.f + seed) + 0.007f * std::sin(x * 91.f + seed * 3.f);
    return h + n;
}

}  // namespace

void PaintTable(Canvas& cv) {
    int x0 = static_cast<int>(cv.box.x0), y0 = static_cast<int>(cv.box.y0);
    int w = static_cast<int>(cv.w()), h = static_cast<int>(cv.h());
    if (w <= 0 || h <= 0) return;
    // The ridges are laid out on the short side, so landscape and portrait both show a few peaks.
    float unit = static_cast<float>(std::min(w, h));
    const std::vector<Peak> far = {
        {0.05f, 0.16f, 0.55f}, {0.3f, 0.22f, 0.6f}, {0.62f, 0.18f, 0.5f}, {0.9f, 0.24f, 0.65f}};
    const std::vector<Peak> nearR = {
        {0.15f, 0.11f, 0.5f}, {0.48f, 0.14f, 0.45f}, {0.8f, 0.1f, 0.4f}, {1.1f, 0.13f, 0.5f}};
    const Rgba farColor = Rgba::Hex(0x2A4F7A, 0.45f), nearColor = Rgba::Hex(0x141F3A, 0.55f);
    const Rgba glow = Rgba::Hex(0x3E8C9E, 1.f);
    // Everything but the ridges is a sum or product of a row term and a column term, so those
    // are worked out once per row and column.
    std::vector<float> farH(w), nearH(w), lightX(w), vigX(w);
    for (int x = 0; x < w; ++x) {
        float u = (x + 0.5f) / w;
        farH[x] = RidgeHeight(far, u, 3) * unit;
        nearH[x] = RidgeHeight(nearR, u, 11) * unit;
        float dx = (u - 0.5f) * w / unit, vx = (u - 0.5f) * 2.f;
        lightX[x] = std::exp(-dx * dx * 2.2f);
        vigX[x] = vx * vx * 0.8f;
    }
    for (int y = 0; y < h; ++y) {
        float v = (y + 0.5f) / h;
        const Rgba base = Rgba::Mix(Palette::TableTop, Palette::TableBottom, std::pow(v, 0.9f));
        float dy = (v - 0.38f) * h / unit, vy = (v - 0.5f) * 2.f;
        const float lightY = std::exp(-dy * dy * 2.2f), vigY = vy * vy * 0.6f;
        const float fromBottom = static_cast<float>(h - y) - 0.5f;
        uint8_t* row = cv.image.Row(y0 + y) + static_cast<size_t>(x0) * 4;
        for (int x = 0; x < w; ++x) {
            // A soft light behind the board.
            Rgba c = Rgba::Mix(base, glow, 0.22f * lightX[x] * lightY);
            float farCov = std::clamp(farH[x] - fromBottom + 0.5f, 0.f, 1.f);
            if (farCov > 0) c = Rgba::Mix(c, farColor, farColor.a * farCov);
            float nearCov = std::clamp(nearH[x] - fromBottom + 0.5f, 0.f, 1.f);
            if (nearCov > 0) c = Rgba::Mix(c, nearColor, nearColor.a * nearCov);
            // The vignette darkens the corners.
            float vig = std::clamp((vigX[x] + vigY - 0.35f) / 1.1f, 0.f, 1.f);
            c = Rgba::Mix(c, Palette::Shadow, 0.5f * vig * vig);
            row[4 * x + 0] = static_cast<uint8_t>(c.r * 255.f + 0.5f);
            row[4 * x + 1] = static_cast<uint8_t>(c.g * 255.f + 0.5f);
            row[4 * x + 2] = static_cast<uint8_t>(c.b * 255.f + 0.5f);
            row[4 * x + 3] = 255;
        }
    }
    // A few faint stars over the valley.
    for (uint32_t i = 0; i < 46; ++i) {
        float sx = Hash01(0x57A, i), sy = Hash01(0x57B, i) * 0.45f;
        float r = unit * (0.0015f + 0.0025f * Hash01(0x57C, i));
        float alpha = 0.12f + 0.3f * Hash01(0x57D, i);
        cv.image.FillSoft(Circle(cv.At(sx, sy), r), r, Solid(Palette::White.WithAlpha(alpha)));
    }
}

}  // namespace Art
