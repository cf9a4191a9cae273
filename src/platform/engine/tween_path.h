#pragma once
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

enum class PathType { Linear, CatmullRom, CubicBezier };

// A path for a path tween: the points to pass through after the start point (which is where
// the moving object is when the tween starts). Position along the path is by distance, so the
// object moves at constant speed; curves are measured with 4 x `resolution` samples a segment.
class TweenPath {
public:
    TweenPath() = default;
    static TweenPath Linear(std::vector<Vector3> waypoints);
    static TweenPath CatmullRom(std::vector<Vector3> waypoints, int resolution = 10);
    // Points in threes: first control point, second control point, end of the segment.
    static TweenPath CubicBezier(std::vector<Vector3> controlsAndEnds, int resolution = 10);

    PathType type() const { return type_; }
    // Fixes the start point and measures the path.
    void Bake(Vector3 start);
    // The point at `distanceFraction` (0..1) of the path's length.
    Vector3 Evaluate(float distanceFraction) const;
    float Length() const { return samples_.empty() ? 0.f : samples_.back().distance; }
    bool Baked() const { return !nodes_.empty(); }

private:
    struct Sample {
        int segment;
        float u;         // curve parameter within the segment
        float distance;  // from the start
    };
    int SegmentCount() const;
    Vector3 PointOnSegment(int segment, float u) const;

    PathType type_ = PathType::Linear;
    int resolution_ = 10;
    std::vector<Vector3> points_;  // as given
    std::vector<Vector3> nodes_;   // baked: start then points_
    std::vector<Sample> samples_;
};

}  // namespace Engine
