#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace Engine::detail {

// A tiny generator of a tween's own (splitmix64), so shakes repeat exactly for a repeated run
// and never disturb the game's named generators.
class TweenRandom {
public:
    explicit TweenRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t NextBits();
    float Next01();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

private:
    std::uint64_t state_;
};

// Half-swings of a punch: `vibrato` full swings a second, at least one half-swing.
int PunchSwings(int vibrato, float duration);
// Offset factor of a punch at progress p: half-sine swings of falling height, the first out
// at full height, the backward ones scaled by elasticity; 0 at p = 0 and p = 1.
float PunchWave(float p, int swings, float elasticity);

// Key offsets of a shake: zero first and last, `vibrato` shakes a second (at least one) between.
// Each direction turns about half a circle from the last, straying by up to `randomness`
// degrees; along one axis (rotation) only the x component is used and the first shake is
// positive. With fadeOut the shakes shrink to nothing.
std::vector<Vector3> ShakeKeys(int vibrato, float duration, Vector3 strength, float randomness, bool fadeOut,
                               bool oneAxis, TweenRandom& random);
// The offset at progress p, eased between neighbouring keys.
Vector3 ShakeOffset(const std::vector<Vector3>& keys, float p);

}  // namespace Engine::detail
