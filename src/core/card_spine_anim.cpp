/*
 * Reaches the card's animated parts by their Part value and applies visibility, sorting and pose
 * to them. Anim and Mesh turn a Part into its pointer, and the methods that take a part go through
 * them, so a part that was not set is skipped.
 */
#include "core/card_spine_anim.h"

#include "platform/engine/game_object.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"

Engine::SkeletonAnimation* CardSpineAnim::Anim(Part part) const {
    switch (part) {
        case Part::Card:
            return cardAnim;
        case Part::Ice:
            return iceAnim;
        case Part::Spiderweb:
            return spiderwebAnim;
        case Part::Lock:
            return lockAnim;
        case Part::Key:
            return keyAnim;
    }
    return nullptr;
}

Engine::SpriteRenderer* CardSpineAnim::Mesh(Part part) const {
    switch (part) {
        case Part::Card:
            return cardMesh;
        case Part::Ice:
            return iceMesh;
        case Part::Spiderweb:
            return spiderwebMesh;
        case Part::Lock:
            return lockMesh;
        case Part::Key:
            return keyMesh;
    }
    return nullptr;
}

void CardSpineAnim::SetPartVisible(Part part, bool visible) {
    if (part == Part::Card) return;
    if (auto* mesh = Mesh(part)) mesh->gameObject().SetActive(visible);
}

bool CardSpineAnim::IsPartVisible(Part part) const {
    auto* mesh = Mesh(part);
    return mesh && mesh->gameObject().activeSelf();
}

void CardSpineAnim::SetSortingLayer(int layerID) {
    // The cast relies on Part running from 0 to PartCount - 1 without gaps; a new part needs
    // PartCount raised and a case in both lookups.
    for (int i = 0; i < PartCount; ++i)
        if (auto* mesh = Mesh(static_cast<Part>(i))) mesh->sortingLayerID = layerID;
}

void CardSpineAnim::SetSortingOrder(int order) {
    for (int i = 0; i < PartCount; ++i)
        if (auto* mesh = Mesh(static_cast<Part>(i))) mesh->sortingOrder = order;
}

void CardSpineAnim::SetIceLocalPosition(Engine::Vector3 localPosition) {
    if (iceMesh) iceMesh->transform().localPosition = localPosition;
}

void CardSpineAnim::ResetPose(Part part) {
    if (auto* anim = Anim(part)) {
        // If the tracks were not cleared, the running animation would pose the skeleton again on
        // its next update.
        anim->animationState().ClearTracks();
        anim->skeleton().SetToSetupPose();
    }
}

void CardSpineAnim::JumpToEnd(Part part) {
    auto* anim = Anim(part);
    if (!anim) return;
    Engine::TrackEntry entry = anim->animationState().GetCurrent(0);
    // With nothing playing on track 0 the entry is invalid and the pose stays as it is.
    if (entry.IsValid()) entry.SetTrackTime(entry.AnimationEnd());
}
