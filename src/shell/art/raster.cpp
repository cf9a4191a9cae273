/*
 * Rasterises shapes into an image. A Shape is a function giving the signed distance from a point
 * to its edge in pixels, negative inside, along with a bounding box; a Paint gives the colour at a
 * point. FillSoft walks the pixels of the box, turns distance into coverage, multiplies in the
 * clips on the image's stack and passes the result to Blend. Pixels are stored with colour already
 * multiplied by alpha, which Blend, Put and Draw keep up and At and StraightRgba undo.
 */
#include "shell/art/raster.h"

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

constexpr float kPi = 3.14159265358979f;

Box Merge(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box Overlap(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box Expand(Box b, float d) {
    return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d};
}

// Needs at least one point, and so do Polygon and Polyline, which call it.
Box BoundsOf(const std::vector<Vec>& pts) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Vec p : pts) b = Merge(b, Box{p.x, p.y, p.x, p.y});
    return b;
}

float SegmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Clamping the projection to the segment makes the distance run to an end point beyond either
    // end, which gives lines round caps. A segment of no length acts as a point.
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    return Length(pa - ba * h);
}

}  // namespace

float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// With y growing downwards, a positive angle turns clockwise on screen.
Vec Rotate(Vec v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Shape RoundRect(Box b, float radius) {
    Vec c = b.center();
    float hx = b.width() / 2, hy = b.height() / 2;
    // A radius over half the shorter side is cut down: 15 on a 40 by 20 box becomes 10, a pill
    // shape.
    float r = std::clamp(radius, 0.f, std::min(hx, hy));
    return {[=](Vec p) {
                // Measured from the centre of the nearest corner's arc. For half sizes 20 and 10
                // with r = 4, the middle gives qx = -16 and qy = -6, hence -6 - 4 = -10, the
                // distance to the nearest side.
                float qx = std::fabs(p.x - c.x) - (hx - r), qy = std::fabs(p.y - c.y) - (hy - r);
                float outside = Length({std::max(qx, 0.f), std::max(qy, 0.f)});
                return outside + std::min(std::max(qx, qy), 0.f) - r;
            },
            b};
}

Shape Circle(Vec c, float r) {
    return {[=](Vec p) { return Length(p - c) - r; }, Box::Around(c, r, r)};
}

Shape Ellipse(Vec c, float rx, float ry) {
    return {[=](Vec p) {
                Vec q = p - c;
                // Approximate distance: k0 is 1 on the edge, and dividing by k1 brings the result
                // back to pixels. With rx = 20 and ry = 10, a point 22 right of the centre gives
                // 1.1 * 0.1 / 0.055 = 2. Only at the very centre is k1 zero, so that case has its
                // own answer. Both radii must be above zero.
                float k0 = Length({q.x / rx, q.y / ry});
                float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
                return k1 > 0 ? k0 * (k0 - 1.f) / k1 : -std::min(rx, ry);
            },
            Box::Around(c, rx, ry)};
}

Shape Polygon(std::vector<Vec> v) {
    Box bounds = BoundsOf(v);
    return {[v = std::move(v)](Vec p) {
                size_t n = v.size();
                float d = Dot(p - v[0], p - v[0]);
                float s = 1.f;
                // Pairs each vertex with the one before it, starting from the last, so the outline
                // closes itself. Distances stay squared until the end to need only one square
                // root.
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    Vec e = v[j] - v[i], w = p - v[i];
                    float len2 = Dot(e, e);
                    Vec b = w - e * (len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.f, 1.f) : 0.f);
                    d = std::min(d, Dot(b, b));
                    // Each edge crossed by a ray from p flips the sign, so the winding direction
                    // does not matter. Using >= at one end and < at the other counts a vertex
                    // level with p for just one of its edges.
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            bounds};
}

Shape Segment(Vec a, Vec b, float hw) {
    return {[=](Vec p) { return SegmentDistance(p, a, b) - hw; }, Expand(BoundsOf({a, b}), hw)};
}

Shape Polyline(std::vector<Vec> pts, float hw) {
    Box bounds = Expand(BoundsOf(pts), hw);
    return {[pts = std::move(pts), hw](Vec p) {
                // With fewer than two points the distance stays huge and nothing is drawn.
                float d = 1e9f;
                for (size_t i = 1; i < pts.size(); ++i)
                    d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
                return d - hw;
            },
            bounds};
}

Shape Arc(Vec c, float r, float from, float to, float hw) {
    float span = to - from;
    Vec a = c + Vec{std::cos(from), std::sin(from)} * r;
    Vec b = c + Vec{std::cos(to), std::sin(to)} * r;
    return {[=](Vec p) {
                Vec q = p - c;
                float t = std::atan2(q.y, q.x) - from;
                // fmod keeps the sign of its argument, so a turn is added and the remainder taken
                // again to land in 0 to 2 pi. For an arc from 1.2 pi, straight up is -0.5 pi in
                // atan2 terms; the difference of -1.7 pi becomes 0.3 pi. The caller must give `to`
                // no smaller than `from`.
                t = std::fmod(std::fmod(t, 2 * kPi) + 2 * kPi, 2 * kPi);
                if (t <= span) return std::fabs(Length(q) - r) - hw;
                // Off the swept angle the nearer end point counts, which rounds both ends.
                return std::min(Length(p - a), Length(p - b)) - hw;
            },
            Box::Around(c, r + hw, r + hw)};
}

Shape Star(Vec c, float outer, float inner, int points, float rotation) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip straight up when rotation is 0; even vertices
        // are tips, odd ones notches.
        float ang = rotation - kPi / 2 + i * kPi / points;
        float rr = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Vec{std::cos(ang), std::sin(ang)} * rr);
    }
    return Polygon(std::move(v));
}

Shape Union(Shape a, Shape b) {
    Box bounds = Merge(a.bounds, b.bounds);
    return {[a = std::move(a), b = std::move(b)](Vec p) { return std::min(a(p), b(p)); }, bounds};
}

Shape Subtract(Shape a, Shape b) {
    Box bounds = a.bounds;
    // Inside means inside a and outside b. Cutting cannot enlarge a, so its bounds still hold.
    return {[a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Intersect(Shape a, Shape b) {
    Box bounds = Overlap(a.bounds, b.bounds);
    return {[a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); }, bounds};
}

Shape Outline(Shape s, float hw) {
    Box bounds = Expand(s.bounds, hw);
    return {[s = std::move(s), hw](Vec p) { return std::fabs(s(p)) - hw; }, bounds};
}

Shape Grow(Shape s, float d) {
    // A negative d shrinks the shape, which still fits its old bounds, so they grow only for a
    // positive d.
    Box bounds = Expand(s.bounds, std::max(d, 0.f));
    return {[s = std::move(s), d](Vec p) { return s(p) - d; }, bounds};
}

Shape Translate(Shape s, Vec v) {
    Box bounds = s.bounds.Offset(v);
    return {[s = std::move(s), v](Vec p) { return s(p - v); }, bounds};
}

Paint Solid(Rgba c) {
    return [c](Vec) { return c; };
}

Paint Linear(Vec from, Vec to, Rgba c0, Rgba c1) {
    return LinearStops(from, to, {{0.f, c0}, {1.f, c1}});
}

Paint LinearStops(Vec from, Vec to, std::vector<std::pair<float, Rgba>> stops) {
    Vec d = to - from;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and the first colour
    // fills everything.
    float len2 = std::max(Dot(d, d), 1e-6f);
    return [=](Vec p) {
        float t = std::clamp(Dot(p - from, d) / len2, 0.f, 1.f);
        // Stops must be non-empty and in rising order. With stops at 0, 0.5 and 1, t = 0.75 passes
        // the second and mixes the last two half and half.
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                float k = span > 0 ? (t - stops[i - 1].first) / span : 1.f;
                return Rgba::Mix(stops[i - 1].second, stops[i].second, k);
            }
        }
        return stops.back().second;
    };
}

Paint Radial(Vec c, float r, Rgba inner, Rgba outer) {
    return [=](Vec p) { return Rgba::Mix(inner, outer, std::clamp(Length(p - c) / r, 0.f, 1.f)); };
}

Mask Mask::Rotated180() const {
    Mask m = *this;
    // Reversing the whole row-major array flips rows and columns together, which is a half turn.
    // The ink box is mirrored to match: x from 2 to 5 in a width of 10 becomes 5 to 8.
    std::reverse(m.alpha.begin(), m.alpha.end());
    m.ink = {width - ink.x1, height - ink.y1, width - ink.x0, height - ink.y0};
    return m;
}

// Sizes below 1 become 1, so there is at least one pixel, and zeroed bytes start it transparent.
Image::Image(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      px_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::vector<uint8_t> Image::StraightRgba() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        uint8_t a = px_[i + 3];
        out[i + 3] = a;
        if (a == 255 || a == 0) {  // most pixels: nothing to divide
            for (int k = 0; k < 3; ++k) out[i + k] = px_[i + k];
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128.
            out[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (px_[i + k] * 255 + a / 2) / a));
        }
    }
    return out;
}

Rgba Image::At(int x, int y) const {
    const uint8_t* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float a = p[3] / 255.f;
    if (a <= 0) return {0, 0, 0, 0};
    return {p[0] / 255.f / a, p[1] / 255.f / a, p[2] / 255.f / a, a};
}

float Image::ClipCoverage(Vec p) const {
    float cov = 1.f;
    // Multiplying the coverages makes nested clips narrow each other, with soft edges kept.
    for (const Shape& c : clips_) cov *= std::clamp(0.5f - c(p), 0.f, 1.f);
    return cov;
}

// Lays c over the pixel: the old value keeps the share 1 - a in all four channels. x and y must
// lie inside the image, which the drawing loops see to before calling.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float keep = 1.f - a;
    p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * a * 255.f + p[0] * keep));
    p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * a * 255.f + p[1] * keep));
    p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * a * 255.f + p[2] * keep));
    p[3] = static_cast<uint8_t>(std::lround(a * 255.f + p[3] * keep));
}

void Image::Fill(const Shape& s, const Paint& paint, float opacity) {
    FillSoft(s, 0.f, paint, opacity);
}

void Image::FillSoft(const Shape& s, float softness, const Paint& paint, float opacity) {
    // The extra pixel leaves room for the smoothed edge, which reaches half a pixel outside the
    // shape even with no softness.
    Box b = Expand(s.bounds, softness + 1.f);
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0))),
        x1 = std::min(width_, static_cast<int>(std::ceil(b.x1)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0))),
        y1 = std::min(height_, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec p{x + 0.5f, y + 0.5f};
            float d = s(p);
            float cov;
            if (softness <= 0.f) {
                // An edge through the pixel's centre gives half coverage; half a pixel further in
                // or out gives full or none.
                cov = std::clamp(0.5f - d, 0.f, 1.f);
            } else {
                // A smooth S-curve across the edge: full at softness inside, half on the edge,
                // none at softness outside.
                float t = std::clamp((d + softness) / (2.f * softness), 0.f, 1.f);
                cov = 1.f - t * t * (3.f - 2.f * t);
            }
            if (cov <= 0.f) continue;
            if (!clips_.empty()) cov *= ClipCoverage(p);
            if (cov <= 0.f) continue;
            Blend(x, y, paint(p), cov * opacity);
        }
    }
}

void Image::DrawMask(const Mask& m, float fx, float fy, const Paint& paint, float opacity) {
    // The position snaps to whole pixels so the mask is copied without resampling and its text
    // stays crisp.
    int ox = static_cast<int>(std::lround(fx)), oy = static_cast<int>(std::lround(fy));
    for (int my = 0; my < m.height; ++my) {
        int y = oy + my;
        if (y < 0 || y >= height_) continue;
        for (int mx = 0; mx < m.width; ++mx) {
            int x = ox + mx;
            if (x < 0 || x >= width_) continue;
            uint8_t a = m.at(mx, my);
            if (a == 0) continue;
            // Paint is sampled at the image position, not the mask's, so a gradient lines up with
            // shapes painted from the same coordinates.
            Vec p{x + 0.5f, y + 0.5f};
            float cov = a / 255.f;
            if (!clips_.empty()) cov *= ClipCoverage(p);
            Blend(x, y, paint(p), cov * opacity);
        }
    }
}

// Replaces the pixel outright, ignoring clips and what was there; the position must be inside the
// image.
void Image::Put(int x, int y, Rgba c) {
    uint8_t* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float a = std::clamp(c.a, 0.f, 1.f);
    auto byte = [a](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * a * 255.f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
}

void Image::Draw(const Image& src, int x, int y) {
    // Starting at -y skips source rows above the image: y = -3 begins at row 3. Columns work the
    // same way.
    for (int sy = std::max(0, -y); sy < src.height_ && y + sy < height_; ++sy) {
        for (int sx = std::max(0, -x); sx < src.width_ && x + sx < width_; ++sx) {
            const uint8_t* s = &src.px_[(static_cast<size_t>(sy) * src.width_ + sx) * 4];
            uint8_t* d = &px_[(static_cast<size_t>(y + sy) * width_ + x + sx) * 4];
            const int keep = 255 - s[3];
            // Both sides hold multiplied colour, so one formula serves colour and alpha; 127
            // rounds the division. Alpha 128 over 255 gives 128 + 127 = 255. Clips are not applied
            // here.
            for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(s[k] + (d[k] * keep + 127) / 255);
        }
    }
}

void Image::PushClip(Shape clip) {
    clips_.push_back(std::move(clip));
}
void Image::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// The same seed and index give the same number, so scattered details do not move between redraws.
// The low 24 bits fit a float exactly, which keeps the result from 0 up to but not including 1.
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

}  // namespace Art
