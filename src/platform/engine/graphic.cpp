/*
 * Searches the object's components on every call instead of keeping a pointer.
 */
#include "platform/engine/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace Engine
