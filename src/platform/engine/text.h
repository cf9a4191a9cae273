#pragma once
#include <string>

#include "platform/engine/graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text inside the element's rectangle. termKey names the localised text;
// the localisation side resolves it into `text`. Texts do not catch taps unless asked to, so
// a label never hides the button or card below it.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string termKey;
    std::string font;     // empty: the game's default face
    float fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace Engine
