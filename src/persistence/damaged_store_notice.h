#pragma once
#include "platform/engine/component.h"

class IAlertPopup;

// Tells the player, once, at the start of a Game scene that the saved game was found damaged
// and the game started afresh (the damaged file is kept beside the new one).
class DamagedStoreNotice : public Engine::Component {
public:
    IAlertPopup* alertPopup = nullptr;  // designer-set

protected:
    void Start() override;
};
