#pragma once
#include <functional>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

class Canvas;
class GameObject;

// One interface object as laid out and as its canvas groups leave it.
struct UINode {
    GameObject* object = nullptr;
    Rect rect;            // in root canvas units
    Vector2 scale{1, 1};  // transform scales multiplied down the tree
    float rotation = 0;   // transform rotations added down the tree, about each element's pivot
    float alpha = 1;      // canvas group alphas multiplied
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Walking interface trees the same way for drawing, hit testing and layout queries.
namespace UITree {

// The node of one object, laid out from its root canvas down (or from the screen when it is
// under no canvas).
UINode NodeOf(const GameObject& obj);

// Visits the canvas and its active descendants in drawing order: parents before children,
// siblings in order, so a later visit lies on top of an earlier one. Nested canvases that sort
// themselves, and disabled nested canvases, are left out with their subtrees.
void Walk(const Canvas& canvas, const std::function<void(const UINode&)>& visit);

// The active canvases that draw as batches of their own, bottom first: by sortingOrder, then
// creation order.
std::vector<Canvas*> CanvasesInDrawOrder();

}  // namespace UITree
}  // namespace Engine
