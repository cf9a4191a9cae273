#pragma once

namespace Engine {

// Anything a fade tween can drive: sprites, images, texts, canvas groups.
struct Fadeable {
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float) = 0;
    virtual ~Fadeable() = default;
};

}  // namespace Engine
