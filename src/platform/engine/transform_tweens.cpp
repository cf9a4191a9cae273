// Tweens on transforms and fadeables: each is filed under its target and linked to the
// life of the object it touches, so it is dropped, calling nothing, once that object is gone.
#include "platform/engine/fadeable.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/value_tweener.h"

namespace Engine {
namespace {

// T must be named by the caller, since a lambda gives std::function nothing to deduce it from. The
// getter and setter hold a bare Transform pointer; the link keeps them from running on a destroyed
// object, because Goto returns once a linked lifetime has ended.
template <typename T>
Tween OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<detail::ValueTweener<T>>(std::move(get), std::move(set), end, duration);
    core->target = detail::TargetKey(&t);
    core->links.push_back(t.gameObject().GetLifetime());
    return Tween::Start(std::move(core));
}

// Moves a transform along a path in local or world space. The path is baked in Startup, not in the
// constructor, so it begins where the transform stands when the delay has run out.
class PathTweener : public detail::TweenCore {
public:
    PathTweener(Transform& t, TweenPath path, float duration, bool local)
        : transform_(&t), path_(std::move(path)), local_(local) {
        SetDuration(duration);
        target = detail::TargetKey(&t);
        links.push_back(t.gameObject().GetLifetime());
    }

protected:
    void Startup() override {
        const Vector3 start = local_ ? transform_->localPosition : transform_->position();
        path_.Bake(start);
        // The offset covered by one whole pass. A path from (1,0,0) to (4,0,0) gives (3,0,0), so
        // with incremental loops the loop of index 2 runs 6 further along x.
        loopShift_ = path_.Evaluate(1) - start;
    }
    void Apply(float t, int loopIndex) override {
        const Vector3 p = path_.Evaluate(t) + loopShift_ * static_cast<float>(IncrementOf(loopIndex));
        if (local_)
            transform_->localPosition = p;
        else
            transform_->SetPosition(p);
    }

private:
    Transform* transform_;
    TweenPath path_;
    bool local_;
    Vector3 loopShift_{};
};

}  // namespace

Tween Tween::Move(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return OnTransform<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}

Tween Tween::MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->position().x; },
        [p](float x) {
            // The position is read afresh on each call and only x is replaced, so y and z keep
            // whatever another tween has set, and a MoveY can run alongside.
            Vector3 v = p->position();
            v.x = x;
            p->SetPosition(v);
        },
        end, duration);
}

Tween Tween::MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->position().y; },
        [p](float y) {
            Vector3 v = p->position();
            v.y = y;
            p->SetPosition(v);
        },
        end, duration);
}

Tween Tween::LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return OnTransform<Vector3>(
        t, [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, end, duration);
}

Tween Tween::LocalMoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->localPosition.x; }, [p](float x) { p->localPosition.x = x; }, end, duration);
}

Tween Tween::LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->localPosition.y; }, [p](float y) { p->localPosition.y = y; }, end, duration);
}

Tween Tween::Rotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->rotation(); }, [p](float r) { p->SetRotation(r); }, endDegrees, duration);
}

// Nothing here wraps the angle: going from 0 to an end of 720 makes two full turns.
Tween Tween::LocalRotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return OnTransform<float>(
        t, [p] { return p->localRotation; }, [p](float r) { p->localRotation = r; }, endDegrees, duration);
}

Tween Tween::Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return OnTransform<Vector3>(
        t, [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, end, duration);
}

Tween Tween::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween Tween::Path(Transform& t, TweenPath path, float duration) {
    return Start(std::make_shared<PathTweener>(t, std::move(path), duration, false));
}

Tween Tween::LocalPath(Transform& t, TweenPath path, float duration) {
    return Start(std::make_shared<PathTweener>(t, std::move(path), duration, true));
}

// Linear leaves the switch and shares the final return with any value outside the listed cases;
// resolution has no effect there.
Tween Tween::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                  int resolution) {
    switch (type) {
        case PathType::CatmullRom:
            return Path(t, TweenPath::CatmullRom(std::move(waypoints), resolution), duration);
        case PathType::CubicBezier:
            return Path(t, TweenPath::CubicBezier(std::move(waypoints), resolution), duration);
        case PathType::Linear:
            break;
    }
    return Path(t, TweenPath::Linear(std::move(waypoints)), duration);
}

// Flattens the segments into the order control1, control2, end, so two segments give six points.
// No starting point is stored: PathTweener supplies it when the tween starts.
Tween Tween::BezierPath(Transform& t, std::vector<BezierSegment> segments, float duration, int resolution) {
    std::vector<Vector3> points;
    points.reserve(segments.size() * 3);
    for (const BezierSegment& s : segments) {
        points.push_back(s.control1);
        points.push_back(s.control2);
        points.push_back(s.end);
    }
    return Path(t, TweenPath::CubicBezier(std::move(points), resolution), duration);
}

// An object's tweens can sit under two keys, so the counts are added: two on the transform and one
// on the object return 3. Tweens filed under another key, as Fade does, keep running.
int Tween::KillTarget(GameObject& object, bool complete) {
    return KillTargetKey(detail::TargetKey(&object.transform()), complete) +
           KillTargetKey(detail::TargetKey(&object), complete);
}

// The Fadeable is held by bare pointer and its lifetime comes from the caller, so owner must end
// no later than f does. For a polymorphic type TargetKey gives the whole object's address, so
// KillTarget finds the tween through another base too.
Tween Tween::Fade(Fadeable& f, Lifetime owner, float endAlpha, float duration) {
    Fadeable* p = &f;
    auto core = std::make_shared<detail::ValueTweener<float>>(
        [p] { return p->GetAlpha(); }, [p](float a) { p->SetAlpha(a); }, endAlpha, duration);
    core->target = detail::TargetKey(p);
    core->links.push_back(owner);
    return Start(std::move(core));
}

}  // namespace Engine
