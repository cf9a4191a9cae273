#pragma once
#include <array>

#include "platform/engine/math.h"

// Where a card lies on the board: its centre and its tilt (degrees, counter-clockwise), at the
// board's card size.
struct CardFootprint {
    Engine::Vector2 centre;
    float rotation = 0;

    std::array<Engine::Vector2, 4> Corners() const;
};

// How deep two cards overlap: the smallest push, along any of their edges' directions, that
// would part them; 0 when they do not touch. Two neighbours in a row of the board's 1.75 spacing
// do not overlap; cards one row apart (1.1) overlap deeply; two rows apart only by a sliver.
float OverlapDepth(const CardFootprint& a, const CardFootprint& b);

struct BoardBounds {
    float left = 0, right = 0, bottom = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    void Include(const CardFootprint& card);
    bool empty = true;
};
