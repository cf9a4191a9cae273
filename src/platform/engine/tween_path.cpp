/*
 * Turns waypoints into a curve that can be sampled by distance travelled. The factories store the
 * points; Bake then puts the start in front and walks the segments, recording running distance
 * against curve parameter; Evaluate searches that table and maps a distance back to a point. Bake
 * has to run before Evaluate gives a real position, and running it again with another start
 * rebuilds both nodes and table.
 */
#include "platform/engine/tween_path.h"

#include <algorithm>

namespace Engine {
namespace {

// Passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the bend between them.
Vector3 CatmullRomPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vector3 BezierPoint(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float u) {
    const float v = 1 - u;
    return a * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + b * (u * u * u);
}

}  // namespace

TweenPath TweenPath::Linear(std::vector<Vector3> waypoints) {
    TweenPath p;
    p.type_ = PathType::Linear;
    p.resolution_ = 1;
    p.points_ = std::move(waypoints);
    return p;
}

TweenPath TweenPath::CatmullRom(std::vector<Vector3> waypoints, int resolution) {
    TweenPath p;
    p.type_ = PathType::CatmullRom;
    p.resolution_ = std::max(1, resolution);
    p.points_ = std::move(waypoints);
    return p;
}

TweenPath TweenPath::CubicBezier(std::vector<Vector3> controlsAndEnds, int resolution) {
    TweenPath p;
    p.type_ = PathType::CubicBezier;
    p.resolution_ = std::max(1, resolution);
    controlsAndEnds.resize(controlsAndEnds.size() / 3 * 3);  // an unfinished segment is dropped
    p.points_ = std::move(controlsAndEnds);
    return p;
}

int TweenPath::SegmentCount() const {
    // The start adds one node, so n waypoints make n segments; a Bezier segment takes three
    // points, so 6 points make 2.
    const int n = static_cast<int>(points_.size());
    return type_ == PathType::CubicBezier ? n / 3 : n;
}

Vector3 TweenPath::PointOnSegment(int s, float u) const {
    switch (type_) {
        case PathType::Linear:
            return Vector3::Lerp(nodes_[s], nodes_[s + 1], u);
        case PathType::CatmullRom: {
            const int last = static_cast<int>(nodes_.size()) - 1;
            // The first and last segments lack an outer neighbour, so the end node is used twice.
            const Vector3 p0 = nodes_[std::max(0, s - 1)];
            const Vector3 p3 = nodes_[std::min(last, s + 2)];
            return CatmullRomPoint(p0, nodes_[s], nodes_[s + 1], p3, u);
        }
        case PathType::CubicBezier: {
            // Segment 1 starts at points_[2], where segment 0 ended, and uses points_[3] to
            // points_[5].
            const Vector3 from = s == 0 ? nodes_[0] : points_[3 * s - 1];
            return BezierPoint(from, points_[3 * s], points_[3 * s + 1], points_[3 * s + 2], u);
        }
    }
    return nodes_[0];
}

void TweenPath::Bake(Vector3 start) {
    nodes_.clear();
    nodes_.push_back(start);
    if (type_ == PathType::CubicBezier) {
        for (std::size_t i = 2; i < points_.size(); i += 3) nodes_.push_back(points_[i]);
    } else {
        nodes_.insert(nodes_.end(), points_.begin(), points_.end());
    }
    samples_.clear();
    samples_.push_back({0, 0.f, 0.f});
    float distance = 0;
    // Four samples per unit of resolution: the curve parameter is taken as proportional to
    // distance between samples, which keeps the speed even to within a percent.
    const int steps = type_ == PathType::Linear ? 1 : 4 * resolution_;
    for (int s = 0; s < SegmentCount(); ++s) {
        Vector3 prev = PointOnSegment(s, 0);
        for (int i = 1; i <= steps; ++i) {
            const float u = static_cast<float>(i) / steps;
            const Vector3 p = PointOnSegment(s, u);
            distance += Vector3::Distance(prev, p);
            samples_.push_back({s, u, distance});
            prev = p;
        }
    }
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (nodes_.empty()) return {};
    if (SegmentCount() == 0) return nodes_[0];
    // Gives the end exactly, and keeps the search below from running past the last sample.
    if (fraction >= 1) return PointOnSegment(SegmentCount() - 1, 1);
    const float total = Length();
    if (fraction <= 0 || total <= 0) return nodes_[0];
    const float want = fraction * total;
    // On a linear path with stretches of 3 and 1 units the samples lie at 0, 3 and 4; fraction
    // 0.875 wants 3.5, so b is the sample at 4, a the one at 3, and k is 0.5.
    auto hi = std::lower_bound(samples_.begin(), samples_.end(), want,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (hi == samples_.begin()) return nodes_[0];
    const Sample& b = *hi;
    const Sample& a = *(hi - 1);
    const float span = b.distance - a.distance;
    const float k = span > 0 ? (want - a.distance) / span : 0.f;
    // When a closes the previous segment its u is 1, but the same point is u = 0 on b's segment.
    const float ua = a.segment == b.segment ? a.u : 0.f;
    return PointOnSegment(b.segment, ua + (b.u - ua) * k);
}

}  // namespace Engine
