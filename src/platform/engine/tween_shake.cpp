/*
 * Computes the offsets of punch and shake motions from progress. A punch is a plain formula:
 * PunchSwings picks the number of half-swings and PunchWave gives the factor at a moment. A shake
 * is drawn up front: ShakeKeys takes its directions from a TweenRandom, and ShakeOffset only
 * interpolates the stored keys, so the same progress gives the same offset again.
 */
#include "platform/engine/tween_shake.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

std::uint64_t TweenRandom::NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float TweenRandom::Next01() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>(1ull << 24);
}

int PunchSwings(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(2.0 * std::max(0, vibrato) * std::max(0.f, duration))));
}

float PunchWave(float p, int swings, float elasticity) {
    if (p <= 0 || p >= 1 || swings < 1) return 0;
    const float x = p * swings;
    const int i = std::min(static_cast<int>(x), swings - 1);
    // With 4 swings the heights are 1, 0.75, 0.5 and 0.25; p = 0.375 is the peak of the second,
    // giving -0.75 times elasticity.
    const float height = static_cast<float>(swings - i) / swings;
    const float s = std::sin(Mathf::PI * (x - i)) * height;
    return i % 2 == 0 ? s : -s * std::clamp(elasticity, 0.f, 1.f);
}

std::vector<Vector3> ShakeKeys(int vibrato, float duration, Vector3 strength, float randomness, bool fadeOut,
                               bool oneAxis, TweenRandom& random) {
    const int shakes =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
    const float stray = std::clamp(randomness, 0.f, 180.f) * Mathf::Deg2Rad;
    std::vector<Vector3> keys;
    keys.reserve(shakes + 1);
    keys.push_back({});
    float angle = oneAxis ? 0.f : random.Range(0, 2 * Mathf::PI);
    for (int i = 1; i < shakes; ++i) {
        if (i > 1) angle += Mathf::PI + random.Range(-stray, stray);
        // At least 2 shakes keep the divisor above zero; 5 shakes give heights 1, 0.75, 0.5 and
        // 0.25 before the closing zero key.
        const float height = fadeOut ? 1.f - static_cast<float>(i - 1) / (shakes - 1) : 1.f;
        if (oneAxis)
            keys.push_back({strength.x * height * std::cos(angle), 0, 0});
        else
            keys.push_back({strength.x * height * std::cos(angle), strength.y * height * std::sin(angle),
                            strength.z * height * std::sin(angle)});
    }
    keys.push_back({});
    return keys;
}

Vector3 ShakeOffset(const std::vector<Vector3>& keys, float p) {
    if (keys.size() < 2 || p <= 0 || p >= 1) return {};
    const float x = p * static_cast<float>(keys.size() - 1);
    // Capped so that i + 1 is still a key when x rounds up to the last index.
    const std::size_t i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
    const float f = x - static_cast<float>(i);
    const float smooth = (1 - std::cos(Mathf::PI * f)) / 2;
    return Vector3::Lerp(keys[i], keys[i + 1], smooth);
}

}  // namespace Engine::detail
