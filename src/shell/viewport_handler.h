#pragma once
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/single_instance.h"

namespace Engine {
class Camera;
}

// Fits the world camera to the board's size for the current orientation, publishes the nine
// anchor points of the visible world rectangle and the swap pile position, and tells
// listeners when the orientation has changed. One per scene; the newest is Instance().
class ViewportHandler : public Engine::Component, public Engine::SingleInstance<ViewportHandler> {
public:
    enum class OrientationEnum { Landscape = 0, Portrait = 1 };

    static constexpr float DefaultUnitsSize = 38;

    // What the camera shows for one orientation, board size and aspect ratio.
    struct Fit {
        float orthographicSize = 0;  // half height
        float width = 0, height = 0;
        Engine::Vector3 bottomLeft, bottomCenter, bottomRight;
        Engine::Vector3 middleLeft, middleCenter, middleRight;
        Engine::Vector3 topLeft, topCenter, topRight;
    };
    // None when the aspect ratio is not a usable positive number (a screen without area).
    static std::optional<Fit> ComputeFit(OrientationEnum orientation, float unitsSize, float aspect,
                                         float portraitScale, float landscapeScale,
                                         Engine::Vector3 cameraPosition);

    // Static so that listeners may subscribe before the scene's handler exists; subscribe with
    // a lifetime, these outlive every scene.
    static inline thread_local Engine::Event<OrientationEnum> OnOrientationChange;
    static inline thread_local Engine::Event<OrientationEnum> OnOrientationChangeCompleted;

    float UnitsSize() const { return unitsSize; }
    void SetUnitsSize(float value);
    // The units size at which the current orientation shows `viewHeight` world units from the
    // bottom of the screen to the top (the inverse of the fit).
    float UnitsForHeight(float viewHeight) const;

    void ComputeNewResolution();

    OrientationEnum CurrentOrientation() const { return currentOrientation; }
    void SetCurrentOrientation(OrientationEnum value) { currentOrientation = value; }

    float Width() const { return width; }
    float Height() const { return height; }
    Engine::Vector3 BottomLeft() const { return fit_.bottomLeft; }
    Engine::Vector3 BottomCenter() const { return fit_.bottomCenter; }
    Engine::Vector3 BottomRight() const { return fit_.bottomRight; }
    Engine::Vector3 MiddleLeft() const { return fit_.middleLeft; }
    Engine::Vector3 MiddleCenter() const { return fit_.middleCenter; }
    Engine::Vector3 MiddleRight() const { return fit_.middleRight; }
    Engine::Vector3 TopLeft() const { return fit_.topLeft; }
    Engine::Vector3 TopCenter() const { return fit_.topCenter; }
    Engine::Vector3 TopRight() const { return fit_.topRight; }

    Engine::Vector2 CanvasSize() const;
    float GetAspectRatio() const;
    Engine::Vector3 GameBoardPos() const;
    Engine::Vector3 SwapPos() const;

    // Designer values.
    float unitsSize = 1;
    float portraitScale = 2;
    float landscapeScale = 2;
    float swapPosLandscape = 0.53f;
    float swapPosPortrait = 1;
    OrientationEnum currentOrientation = OrientationEnum::Portrait;
    Engine::Camera* camera = nullptr;  // taken from this object when the builder leaves it unset
    Engine::Vector2 portraitSize;
    Engine::Vector2 landscapeSize;
    bool locked = false;
    Engine::Color wireColor = Engine::Color::White();

    float width = 0;
    float height = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TakeOverInstance();
    void TakeOwnCamera();
    Engine::Routine RaiseCompletedNextFrame(OrientationEnum orientation);

    Fit fit_;
    Engine::RoutineHandle completion_;
};
