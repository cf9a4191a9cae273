/*
 * Builds into the spare list and swaps it with the current one, raising the version, when they
 * differ or a change is forced.
 */
#include "platform/engine/draw_list_system.h"

namespace Engine {

void DrawListSystem::Refresh() {
    BuildDrawList(next_);
    if (!forced_ && next_ == current_) return;
    forced_ = false;
    std::swap(current_, next_);
    ++version_;
    lastChangeFrame_ = World::Current().frameCount;
}

void MarkDirty() {
    if (World* w = World::TryCurrent())
        if (DrawListSystem* d = w->FindSystem<DrawListSystem>()) d->MarkDirty();
}

}  // namespace Engine
