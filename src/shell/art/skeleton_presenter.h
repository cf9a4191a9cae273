#pragma once
#include <string>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/world.h"

namespace Engine {
class SpriteRenderer;
}

namespace Art {

// How a posed skeleton part looks this frame, relative to its sprite at rest.
struct PartLook {
    std::string sprite;  // what to draw; empty: the renderer's own sprite
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    float rotation = 0;  // degrees added to the object's turn
    bool hidden = false;
    bool IsRest() const {
        return sprite.empty() && scaleX == 1 && scaleY == 1 && alpha == 1 && rotation == 0 && !hidden;
    }
};

// The look of one skeleton part (its asset name: "card", "ice", "spiderweb", "lock", "key")
// with its skin and current poses, drawn over `restSprite`. The card shows its back or face
// as the deal, reveal, swap and close animations turn it, falls onto the table when dealt and
// lifts while it is played; overlays fade and scale in and out. Looping idle animations keep
// still, so a waiting board never needs to be redrawn.
PartLook LookOf(const std::string& skeletonName, const std::string& skin,
                const std::vector<Engine::AnimationPose>& poses, const std::string& restSprite);

// Puts the looks of every posed skeleton part into the frame's draw list as it is collected,
// in place of the part's sprite at rest. The game's objects are never touched.
class SkeletonPresenter : public Engine::System {
public:
    SkeletonPresenter();
    Engine::Phase phase() const override { return Engine::Phase::Late; }
    void Tick(float, float) override {}
    void Present(Engine::DrawList& list) const;
};

// Makes sure the current world shows its skeletons (the desktop game calls it once).
void ShowSkeletons();

}  // namespace Art
