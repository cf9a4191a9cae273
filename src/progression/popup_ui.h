#pragma once
#include <string>

#include "platform/engine/math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

// Building blocks of the dialogs' interface trees. Every element is named, so that the
// renderer and tests find the parts of a dialog by name.
namespace PopupUI {

// A screen-filling root canvas of its own, drawn above the game's interface.
Engine::GameObject& MakeCanvas(const std::string& name, Engine::Transform* parent, int sortingOrder);
// An element anchored in its parent; with equal anchors, `size` is its size.
Engine::GameObject& MakeNode(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchorMin,
                             Engine::Vector2 anchorMax, Engine::Vector2 size = {0, 0},
                             Engine::Vector2 position = {0, 0});
Engine::Image& MakeImage(const std::string& name, Engine::Transform& parent, const std::string& sprite,
                         Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 size = {0, 0},
                         Engine::Vector2 position = {0, 0});
Engine::Text& MakeText(const std::string& name, Engine::Transform& parent, const std::string& text,
                       Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 size = {0, 0},
                       Engine::Vector2 position = {0, 0}, float fontSize = 40);
// A button at `position` from its parent's centre: an image named `name` with a label child
// named "Label".
Engine::Button& MakeButton(const std::string& name, Engine::Transform& parent, const std::string& label,
                           Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& sprite = "ButtonGreen");
// "{0}" in `format` replaced by `value`.
std::string Format(const std::string& format, const std::string& value);
// A localised term, or `fallback` while the term has no text.
std::string Term(const std::string& key, const std::string& fallback);

}  // namespace PopupUI
