/*
 * Turns the current animation pose of a skeleton part into changes to one sprite in the frame's
 * draw list. LookOf picks a look by skeleton name and computes it from the pose's animation name
 * and normalized time alone, so no state is carried between frames. Present runs whenever the list
 * is collected: it rebuilds the entry a part has at rest, finds it in the list, then edits or
 * erases it. Code that reads the list for the final card looks has to run after that.
 */
#include "shell/art/skeleton_presenter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/draw_list_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"

namespace Art {

namespace {

constexpr float kPi = 3.14159265358979f;

// Slow at both ends and symmetric about the middle: 0.25 gives about 0.16 and 0.5 stays 0.5, which
// lets Flip swap sides at exactly half time.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
float EaseOutCubic(float t) {
    t = std::clamp(t, 0.f, 1.f);
    float u = 1 - t;
    return 1 - u * u * u;
}
// Overshoots before settling: 0 at the start, about 1.09 at t = 0.5, then back to 1.
float EaseOutBack(float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}
// 0 .. 1 over [from, to] of t.
float Span(float t, float from, float to) {
    // The two bounds must differ, as their distance is the divisor. Span(0.5, 0.15, 0.85) is 0.5.
    return std::clamp((t - from) / (to - from), 0.f, 1.f);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string BackFor(const std::string& skin) {
    return EndsWith(skin, "_Frozen") ? "CardBack_Frozen" : "CardBack";
}

// A card turning over: u runs 0 .. 1; the first side shows until halfway, then the second.
void Flip(PartLook& look, float u, const std::string& first, const std::string& second) {
    // The width follows |cos|, so it is narrowest at u = 0.5, just where the sprite changes and
    // the swap shows least. The 0.02 floor keeps the width from reaching zero. Scales are
    // multiplied in, so a flip combines with Fall or Lift in either order.
    u = Smooth(u);
    look.scaleX *= std::max(0.02f, std::fabs(std::cos(kPi * u)));
    look.sprite = u < 0.5f ? first : second;
}

// Falling onto the table from a little above: larger, then settling to rest.
void Fall(PartLook& look, float t) {
    // Starts at 1.22 times the size and ends at 1; the part is fully opaque from t = 0.2.
    float s = 1 + 0.22f * (1 - EaseOutCubic(t));
    look.scaleX *= s;
    look.scaleY *= s;
    look.alpha = std::min(1.f, t * 5);
}

void Lift(PartLook& look, float amount) {
    // A negative amount shrinks. Callers passing a sin(kPi * t) term get a rise that peaks halfway
    // and returns to rest.
    look.scaleX *= 1 + amount;
    look.scaleY *= 1 + amount;
}

PartLook CardLook(const std::string& skin, const Engine::AnimationPose& pose) {
    PartLook look;
    const std::string& a = pose.animation;
    const float t = pose.normalizedTime;
    const std::string back = BackFor(skin);
    // An animation that matches no branch below keeps this: the face, unscaled and unturned.
    look.sprite = skin;
    if (a == "1.Start_(fall to the field)") {
        look.sprite = skin == "Joker" ? skin : back;  // an active joker is dealt face up
        Fall(look, t);
    } else if (a == "2.Start_(fall to the field)_with open card") {
        Fall(look, t);
        // The turn takes only the middle of the fall, so the card starts to drop back up and lands
        // already open.
        Flip(look, Span(t, 0.15f, 0.85f), back, skin);
    } else if (a == "3.Revel_(tap)_card") {
        Lift(look, 0.14f * std::sin(kPi * t));
    } else if (a == "4.Reveal_(new card)_from deck") {
        Flip(look, t, back, skin);
        Lift(look, 0.12f * std::sin(kPi * t));
    } else if (a == "5.Revel_card_behind_tapped_card") {
        Flip(look, t, back, skin);
        Lift(look, 0.05f * std::sin(kPi * t));
    } else if (a == "9. Close card") {
        Flip(look, t, skin, back);
    } else if (a == "8.Frozen Card reveal") {
        // Three full swings of up to 5 degrees, damped by (1 - t) so the card ends straight; at t
        // = 1/12 it leans about 4.6 degrees.
        look.rotation = 5.f * std::sin(6 * kPi * t) * (1 - t);
        Lift(look, 0.06f * std::sin(kPi * t));
    }
    return look;
}

PartLook IceLook(const Engine::AnimationPose& pose) {
    PartLook look;
    const float t = pose.normalizedTime;
    if (pose.animation == "Reveal") {
        look.alpha = Smooth(t);
        Lift(look, 0.18f * (1 - EaseOutCubic(t)));
    } else if (pose.animation == "Action") {  // thawed where it lies: the ice bursts
        look.alpha = 1 - Smooth(t);
        Lift(look, 0.3f * EaseOutCubic(t));
    } else if (pose.animation == "Action_New") {  // the ice flies off, fading late
        look.alpha = 1 - Span(t, 0.55f, 1.f);
    } else if (pose.animation == "Off") {
        look.hidden = true;
    }
    return look;
}

PartLook OverlayLook(const std::string& skeleton, const Engine::AnimationPose& pose) {
    PartLook look;
    const float t = pose.normalizedTime;
    const std::string& a = pose.animation;
    if (a == "In") {
        if (skeleton == "spiderweb") {
            look.alpha = Smooth(t);
            Lift(look, -0.3f * (1 - EaseOutCubic(t)));
        } else {
            // The ease starts at 0, so the floor keeps the first frames from having no size.
            float s = std::max(0.02f, EaseOutBack(t));
            look.scaleX = look.scaleY = s;
            look.alpha = std::min(1.f, t * 3);
        }
    } else if (a == "Out" || a == "Action") {
        look.alpha = 1 - Smooth(t);
        Lift(look, (skeleton == "spiderweb" ? 0.2f : 0.45f) * EaseOutCubic(t));
    }
    return look;
}

// What CollectSprites puts in the list for a renderer, so that entry can be found again.
Engine::SpriteDraw RestDraw(const Engine::SpriteRenderer& s) {
    const Engine::Transform& t = s.transform();
    const Engine::Vector3 scale = t.lossyScale();
    // The size is kept positive and a negative scale goes into the flip flags instead: scale.x =
    // -2 with flipX unset gives a doubled width and flipX set. Present searches by equality, so
    // this has to stay in step with CollectSprites, or the look is silently dropped.
    const Engine::Vector2 size{std::fabs(s.size.x * scale.x), std::fabs(s.size.y * scale.y)};
    return {s.spriteName,
            t.position(),
            t.rotation(),
            size,
            s.color,
            s.flipX != (scale.x < 0),
            s.flipY != (scale.y < 0),
            s.layerValue(),
            s.sortingOrder};
}

}  // namespace

PartLook LookOf(const std::string& skeletonName, const std::string& skin,
                const std::vector<Engine::AnimationPose>& poses, const std::string& restSprite) {
    // Without a pose the default look comes back, which IsRest reports as nothing to change.
    if (poses.empty()) return {};
    const Engine::AnimationPose& pose = poses.front();  // the game plays its parts on track 0
    // A card with no skin set uses the renderer's sprite as its face.
    if (skeletonName == "card") return CardLook(skin.empty() ? restSprite : skin, pose);
    if (skeletonName == "ice") return IceLook(pose);
    if (skeletonName == "spiderweb" || skeletonName == "lock" || skeletonName == "key")
        return OverlayLook(skeletonName, pose);
    return {};
}

SkeletonPresenter::SkeletonPresenter() {
    // The work hangs on this event and Tick stays empty, so constructing the system is what brings
    // the looks to the screen.
    Engine::DrawListSystem::Get().collecting.Subscribe([this](Engine::DrawList& list) { Present(list); });
}

void SkeletonPresenter::Present(Engine::DrawList& list) const {
    for (Engine::SkeletonAnimation* anim : Engine::Registry<Engine::SkeletonAnimation>::Current().items()) {
        if (!anim->isActiveAndEnabled()) continue;
        auto* renderer = anim->gameObject().GetComponent<Engine::SpriteRenderer>();
        if (!renderer || !renderer->isActiveAndEnabled() || renderer->spriteName.empty()) continue;
        const Engine::Skeleton& skeleton = anim->skeleton();
        PartLook look =
            LookOf(anim->skeletonDataName, skeleton.skinName(), skeleton.poses(), renderer->spriteName);
        // Spares parts at rest the linear search through the sprites.
        if (look.IsRest()) continue;
        const Engine::SpriteDraw rest = RestDraw(*renderer);
        auto it = std::find(list.sprites.begin(), list.sprites.end(), rest);
        if (it == list.sprites.end()) continue;  // off screen or invisible
        if (look.hidden || look.alpha <= 0) {
            // Erasing is fine here because the loop walks the registry, and the iterator is looked
            // up afresh for each part.
            list.sprites.erase(it);
            continue;
        }
        if (!look.sprite.empty()) it->spriteName = look.sprite;
        // These change the list's entry only; the renderer keeps its rest values, so nothing
        // accumulates from frame to frame.
        it->size.x *= look.scaleX;
        it->size.y *= look.scaleY;
        it->color.a *= look.alpha;
        it->rotation += look.rotation;
    }
}

void ShowSkeletons() {
    Engine::World::Current().GetSystem<SkeletonPresenter>();
}

}  // namespace Art
