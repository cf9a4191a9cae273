#pragma once
#include "shell/viewport_handler.h"

// What a component that lays itself out per orientation implements; it subscribes the call to
// ViewportHandler::OnOrientationChange or OnOrientationChangeCompleted with its lifetime.
class IOrientation {
public:
    virtual ~IOrientation() = default;
    virtual void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) = 0;
};
