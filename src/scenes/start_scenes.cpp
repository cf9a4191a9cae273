/*
 * Builds the loading curtain and the splash screen from images, text and buttons, then hands their
 * pointers to the components that drive them. The curtain hangs under a root passed in, while the
 * splash gets a canvas and a controller object of its own. The curtain must be built first, since
 * the splash controller keeps a pointer to it.
 */
#include "scenes/start_scenes.h"

#include "persistence/loading_screen.h"
#include "persistence/splash_screen_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "progression/popup_ui.h"
#include "scenes/scene_roots.h"

using Engine::GameObject;
using PopupUI::MakeImage;
using PopupUI::MakeText;

namespace {
// Higher than the splash canvas, which uses order 0, so the curtain covers it while shown.
constexpr int CurtainOrder = 200;
}

LoadingScreen& BuildLoadingScreen(GameObject& root) {
    auto& loading = root.AddComponent<LoadingScreen>();
    GameObject& canvas = PopupUI::MakeCanvas("LoadingCanvas", &root.transform(), CurtainOrder);
    Engine::Image& curtain = MakeImage("Curtain", canvas.transform(), "MapBackground", {0, 0}, {1, 1});
    MakeImage("CurtainMark", curtain.transform(), "Icon_Joker", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 260});
    loading.canvas = &canvas;
    loading.curtain = &curtain;
    return loading;
}

void BuildSplashScene(LoadingScreen& loading, SaveController* save, bool asGuest) {
    SceneRoots roots;
    GameObject& canvas = PopupUI::MakeCanvas("SplashCanvas", nullptr, 0);
    MakeImage("Background", canvas.transform(), "MapBackground", {0, 0}, {1, 1});
    // Equal anchor corners pin the text to a point, here 70% up the canvas, and the size is given
    // apart; corners 0 and 1 stretch an image over its parent.
    MakeText("Title", canvas.transform(), "Peaks", {0.5f, 0.7f}, {0.5f, 0.7f}, {900, 220}, {0, 0}, 150);
    MakeText("Tagline", canvas.transform(), "Solitaire over the mountains", {0.5f, 0.62f}, {0.5f, 0.62f},
             {900, 80}, {0, 0}, 46);
    GameObject& buttons =
        PopupUI::MakeNode("Buttons", canvas.transform(), {0.5f, 0.3f}, {0.5f, 0.3f}, {700, 300});
    Engine::Button& guest =
        PopupUI::MakeButton("GuestButton", buttons.transform(), "Play", {0, 0}, {520, 150});
    GameObject& frame =
        PopupUI::MakeNode("LoadingFrame", canvas.transform(), {0.5f, 0.18f}, {0.5f, 0.18f}, {760, 60});
    MakeImage("LoadingBack", frame.transform(), "ScoreBarBack", {0, 0}, {1, 1});
    Engine::Image& bar = MakeImage("LoadingBar", frame.transform(), "ScoreBarFill", {0, 0}, {1, 1});
    // A filled image can be drawn in part, so progress can grow inside a frame of fixed size.
    bar.type = Engine::Image::Type::Filled;

    // This object stays inactive until WakeAll, so the controller wakes with its references set;
    // assign new fields before that call.
    GameObject& splash = roots.Root("SplashScreenController");
    auto& controller = splash.AddComponent<SplashScreenController>();
    controller.loadingBarImage = &bar;
    controller.loadingFrameImage = &frame;
    controller.buttonsRect = &buttons;
    controller.guestButton = &guest;
    controller.loadingScreen = &loading;
    controller.save = save;
    controller.startAsGuest = asGuest;
    roots.WakeAll();
}
