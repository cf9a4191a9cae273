#pragma once
#include "platform/engine/game_object.h"

namespace Engine {

// The single-instance pattern of long-lived managers: the first copy becomes Instance(),
// a second copy destroys its object. Instances are per thread, like the world.
template <typename T>
class SingleInstance {
public:
    static T* Instance() { return instance_; }

protected:
    // Call from Awake. False when another instance exists; this object is then destroyed.
    bool ClaimInstance(T* self) {
        if (instance_ && instance_ != self) {
            GameObject::Destroy(static_cast<Component*>(self)->gameObject());
            return false;
        }
        instance_ = self;
        return true;
    }
    // Call from OnDestroy.
    void ReleaseInstance(T* self) {
        if (instance_ == self) instance_ = nullptr;
    }

private:
    static inline thread_local T* instance_ = nullptr;
};

}  // namespace Engine
