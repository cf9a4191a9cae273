/*
 * Builds the shell shared by the dialogs: MakeDialog creates the canvas, the underlay image, the
 * off-screen body and the ribboned panel, stores them in the popup and its underlay, and returns
 * the canvas and panel for the caller to fill.
 */
#include "scenes/dialog_frame.h"

#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/popup.h"
#include "progression/popup_ui.h"
#include "progression/popup_underlay.h"

using Engine::GameObject;
using Engine::Vector2;
using PopupUI::MakeImage;
using PopupUI::MakeNode;
using PopupUI::MakeText;

DialogParts MakeDialog(Popup& popup, PopupUnderlay& underlay, Engine::Transform& parent,
                       const std::string& name, int order, Vector2 panelSize) {
    GameObject& canvasObj = PopupUI::MakeCanvas(name, &parent, order);
    popup.popupCanvas = canvasObj.GetComponent<Engine::Canvas>();
    Engine::Image& veil = MakeImage("Underlay", canvasObj.transform(), "", {0, 0}, {1, 1});
    // Starts fully transparent and disabled, so it neither dims nor blocks the scene until the
    // underlay turns it on.
    veil.color = Engine::Color{0, 0, 0, 0};
    veil.SetEnabled(false);
    underlay.underlayImage = &veil;
    GameObject& frame = MakeNode("Frame", canvasObj.transform(), {0, 0}, {1, 1});
    // Anchors from 1 to 2 place the body exactly one frame height up: in a frame 1000 high it
    // spans 1000 to 2000.
    GameObject& body = MakeNode("Body", frame.transform(), {0, 1}, {1, 2});
    popup.popup = body.GetComponent<Engine::RectTransform>();
    Engine::Image& panel =
        MakeImage("Panel", body.transform(), "PopupPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, panelSize);
    Engine::Image& ribbon = MakeImage("Ribbon", panel.transform(), "Ribbon", {0.5f, 1}, {0.5f, 1},
                                      {panelSize.x + 60, 120}, {0, 0});
    popup.bannerText = &MakeText("BannerText", ribbon.transform(), "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 48);
    return {&canvasObj, &panel.transform()};
}
