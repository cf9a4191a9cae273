#pragma once
#include "core/card_anim_data.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace Engine

// The card's five animated parts, each a skeleton with its renderer: the card itself and the
// ice, web, lock and key overlays.
class CardSpineAnim : public Engine::Component {
public:
    enum class Part { Card = 0, Ice = 1, Spiderweb = 2, Lock = 3, Key = 4 };
    static constexpr int PartCount = 5;

    // Designer-set parts.
    Engine::SkeletonAnimation* cardAnim = nullptr;
    Engine::SpriteRenderer* cardMesh = nullptr;
    Engine::SkeletonAnimation* iceAnim = nullptr;
    Engine::SpriteRenderer* iceMesh = nullptr;
    Engine::SkeletonAnimation* spiderwebAnim = nullptr;
    Engine::SpriteRenderer* spiderwebMesh = nullptr;
    Engine::SkeletonAnimation* lockAnim = nullptr;
    Engine::SpriteRenderer* lockMesh = nullptr;
    Engine::SkeletonAnimation* keyAnim = nullptr;
    Engine::SpriteRenderer* keyMesh = nullptr;
    const CardAnimData* animData = &CardAnimData::Default();

    Engine::SkeletonAnimation* Anim(Part part) const;
    Engine::SpriteRenderer* Mesh(Part part) const;

    // Overlays show and hide with their objects; the card part always shows.
    void SetPartVisible(Part part, bool visible);
    bool IsPartVisible(Part part) const;
    void SetSortingLayer(int layerID);
    void SetSortingOrder(int order);
    void SetIceLocalPosition(Engine::Vector3 localPosition);
    // Clears the part's tracks and puts its skeleton back to the set-up pose.
    void ResetPose(Part part);
    // Jumps the part's current animation to its last frame.
    void JumpToEnd(Part part);
};
