#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A small anti-aliased software painter. The game's art is drawn with it once per sprite and
// size, then handed to the renderer as a texture, so quality matters more than speed here.
// Shapes are signed distance functions in pixels (negative inside): edges get exact
// one-pixel coverage at any size, and soft shadows and glows come from the same shapes.
namespace Art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // straight alpha, 0..1

    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Rgba Mix(Rgba x, Rgba y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Rgba Lighter(float t) const { return Mix(*this, Rgba{1, 1, 1, a}, t); }
    Rgba Darker(float t) const { return Mix(*this, Rgba{0, 0, 0, a}, t); }
};

struct Vec {
    float x = 0, y = 0;
    constexpr Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    constexpr Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    constexpr Vec operator*(float s) const { return {x * s, y * s}; }
};
float Dot(Vec a, Vec b);
float Length(Vec v);
Vec Rotate(Vec v, float radians);

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    Box Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    Box Offset(Vec v) const { return {x0 + v.x, y0 + v.y, x1 + v.x, y1 + v.y}; }
    static Box Around(Vec c, float halfW, float halfH) {
        return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
    }
};

struct Shape {
    std::function<float(Vec)> sdf;
    Box bounds;
    float operator()(Vec p) const { return sdf(p); }
};

Shape RoundRect(Box b, float radius);
Shape Circle(Vec c, float r);
Shape Ellipse(Vec c, float rx, float ry);  // approximate distance; fine for fills
Shape Polygon(std::vector<Vec> points);    // any simple polygon, either winding
Shape Segment(Vec a, Vec b, float halfWidth);
Shape Polyline(std::vector<Vec> points, float halfWidth);
Shape Arc(Vec c, float r, float fromRad, float toRad, float halfWidth);
Shape Star(Vec c, float outer, float inner, int points, float rotationRad = 0);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Outline(Shape s, float halfWidth);  // a band of the given half width along the edge
Shape Grow(Shape s, float d);             // positive grows, negative shrinks
Shape Translate(Shape s, Vec v);

using Paint = std::function<Rgba(Vec)>;
Paint Solid(Rgba c);
Paint Linear(Vec from, Vec to, Rgba c0, Rgba c1);
Paint LinearStops(Vec from, Vec to, std::vector<std::pair<float, Rgba>> stops);
Paint Radial(Vec c, float r, Rgba inner, Rgba outer);

// An 8-bit coverage bitmap (a rendered glyph or text) with its ink box.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    Box ink;  // tight box of covered pixels, in mask pixels
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    Mask Rotated180() const;
};

// Premultiplied RGBA8 pixels, row-major, top row first.
class Image {
public:
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return px_; }
    // Straight-alpha RGBA bytes, as textures expect.
    std::vector<uint8_t> StraightRgba() const;
    Rgba At(int x, int y) const;  // straight alpha

    void Fill(const Shape& s, const Paint& p, float opacity = 1.f);
    void Fill(const Shape& s, Rgba c) { Fill(s, Solid(c)); }
    // Coverage falls off over `softness` pixels on both sides of the edge (shadows, glows).
    void FillSoft(const Shape& s, float softness, const Paint& p, float opacity = 1.f);
    // Draws a coverage mask with its top-left at (x, y).
    void DrawMask(const Mask& m, float x, float y, const Paint& p, float opacity = 1.f);
    // Lays another image over this one with its top-left at (x, y) (clips do not apply).
    void Draw(const Image& src, int x, int y);
    // Later fills keep to the inside of `clip` (nested clips intersect).
    void PushClip(Shape clip);
    // Writes one pixel, replacing what was there (whole-screen painters that compute each pixel).
    void Put(int x, int y, Rgba c);
    // Premultiplied RGBA bytes of row y, for painters that fill whole rows.
    uint8_t* Row(int y) { return &px_[static_cast<size_t>(y) * width_ * 4]; }
    void PopClip();

private:
    float ClipCoverage(Vec p) const;
    void Blend(int x, int y, Rgba c, float coverage);

    int width_, height_;
    std::vector<uint8_t> px_;
    std::vector<Shape> clips_;
};

// Deterministic noise for hand-drawn irregularity (ice shards, web sag).
float Hash01(uint32_t seed, uint32_t i);

}  // namespace Art
