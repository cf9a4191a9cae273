/*
 * Declares a message box that is both a Popup and an IAlertPopup, so code knowing only that
 * interface can show it.
 */
#pragma once
#include <string>

#include "core/level_flow_ports.h"
#include "progression/popup.h"

class PopupUnderlay;
namespace Engine {
class Button;
}

// A one-button message box; Show takes a localisation term key ("Alert/AdCancel").
class AlertPopup : public Popup, public IAlertPopup {
public:
    // The implementation skips whichever of these pointers are null.
    Engine::Text* messageText = nullptr;
    Engine::Button* continueButton = nullptr;
    Engine::Button* closeButton = nullptr;
    PopupUnderlay* underlay = nullptr;

    void Show(const std::string& text) override;
    void Hide();
    const std::string& term() const { return _term; }

protected:
    void Start() override;

private:
    // Holds the key, not the translated text.
    std::string _term;
};
