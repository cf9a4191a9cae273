/*
 * Decides whether a control can be used, from its own switch, its active state and the canvas
 * groups above it.
 */
#include "platform/engine/selectable.h"

#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"

namespace Engine {

// Walks upwards from the nearest group: a non-interactable one refuses at once, and
// ignoreParentGroups hides those above it.
bool GroupsAllowInteraction(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(transform());
}

}  // namespace Engine
