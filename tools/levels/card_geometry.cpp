/*
 * Works out the geometry of tilted cards: their corners, how deep two of them overlap, and the box
 * around a set of them. Overlap and bounds both start from the corners, so they share one card
 * size and one sense of rotation.
 */
#include "tools/levels/card_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/card_object.h"

using Engine::Vector2;

namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// The two edge directions of a card.
std::array<Vector2, 2> Axes(const CardFootprint& card) {
    const float r = card.rotation * Engine::Mathf::Deg2Rad;
    return {Vector2{std::cos(r), std::sin(r)}, Vector2{-std::sin(r), std::cos(r)}};
}

}  // namespace

std::array<Vector2, 4> CardFootprint::Corners() const {
    const auto [u, v] = Axes(*this);
    const Vector2 hu = u * (CardWorldSize.x / 2), hv = v * (CardWorldSize.y / 2);
    return {centre - hu - hv, centre + hu - hv, centre + hu + hv, centre - hu + hv};
}

float OverlapDepth(const CardFootprint& a, const CardFootprint& b) {
    const auto ca = a.Corners(), cb = b.Corners();
    float depth = INFINITY;
    // Rectangles are apart exactly when their shadows on one of these four edge directions are
    // apart, so both cards' axes must be tried.
    for (const auto& card : {a, b}) {
        for (const Vector2 axis : Axes(card)) {
            float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
            for (const Vector2 p : ca) {
                minA = std::min(minA, Dot(p, axis));
                maxA = std::max(maxA, Dot(p, axis));
            }
            for (const Vector2 p : cb) {
                minB = std::min(minB, Dot(p, axis));
                maxB = std::max(maxB, Dot(p, axis));
            }
            // A gap makes this negative: upright cards 1.6 wide and 1.75 apart give -0.15, which
            // the final max turns into 0.
            depth = std::min(depth, std::min(maxA, maxB) - std::max(minA, minB));
        }
    }
    return std::max(depth, 0.f);
}

void BoardBounds::Include(const CardFootprint& card) {
    for (const Vector2 p : card.Corners()) {
        // The first corner replaces the initial zeros; otherwise the box would always take in the
        // origin.
        if (empty) {
            left = right = p.x;
            bottom = top = p.y;
            empty = false;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
}
