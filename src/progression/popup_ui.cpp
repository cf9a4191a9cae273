/*
 * Builds interface objects in code and resolves their texts. MakeNode creates a placed rectangle,
 * MakeImage and MakeText add a graphic to one, and MakeButton combines an image with an optional
 * label. They return references, so the caller can go on to adjust the new object. Format and Term
 * are the text helpers the dialogs use, often together: Term finds the pattern and Format puts the
 * number in.
 */
#include "progression/popup_ui.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/services/localization.h"

namespace PopupUI {

Engine::GameObject& MakeCanvas(const std::string& name, Engine::Transform* parent, int sortingOrder) {
    Engine::GameObject& obj = Engine::GameObject::Create(name, parent);
    obj.AddComponent<Engine::RectTransform>();
    auto& canvas = obj.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // A nested canvas needs the override for its own sortingOrder to count; a root canvas has no
    // outer one to break away from.
    canvas.overrideSorting = parent != nullptr;
    obj.AddComponent<Engine::CanvasScaler>();
    return obj;
}

Engine::GameObject& MakeNode(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchorMin,
                             Engine::Vector2 anchorMax, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject& obj = Engine::GameObject::Create(name, &parent);
    auto& rt = obj.AddComponent<Engine::RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return obj;
}

Engine::Image& MakeImage(const std::string& name, Engine::Transform& parent, const std::string& sprite,
                         Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 size,
                         Engine::Vector2 position) {
    auto& image = MakeNode(name, parent, anchorMin, anchorMax, size, position).AddComponent<Engine::Image>();
    image.spriteName = sprite;
    return image;
}

Engine::Text& MakeText(const std::string& name, Engine::Transform& parent, const std::string& text,
                       Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 size,
                       Engine::Vector2 position, float fontSize) {
    auto& label = MakeNode(name, parent, anchorMin, anchorMax, size, position).AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

Engine::Button& MakeButton(const std::string& name, Engine::Transform& parent, const std::string& label,
                           Engine::Vector2 position, Engine::Vector2 size, const std::string& sprite) {
    Engine::Image& image = MakeImage(name, parent, sprite, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& button = image.gameObject().AddComponent<Engine::Button>();
    // The button's graphic is the image on the same object, so the two share one rectangle.
    button.targetGraphic = &image;
    // Anchors from 0 to 1 with zero size stretch the label over the whole button. An empty label
    // creates no text object.
    if (!label.empty()) MakeText("Label", image.transform(), label, {0, 0}, {1, 1}, {0, 0}, {0, 0}, 44);
    return button;
}

std::string Format(const std::string& format, const std::string& value) {
    std::string out = format;
    // Replaces the first placeholder and leaves later ones; 3 is the length of "{0}". "Level {0}"
    // with "12" gives "Level 12", and a format without a placeholder comes back unchanged.
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

std::string Term(const std::string& key, const std::string& fallback) {
    // Returns a copy, so a caller may pass the same string as fallback and as the target of the
    // result, as the font lookups do.
    return Orvane::Services::Localization::Has(key) ? Orvane::Services::Localization::Get(key) : fallback;
}

}  // namespace PopupUI
