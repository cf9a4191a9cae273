#pragma once
#include <functional>

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine
namespace GameServices {
class AdsController;
class RewardedAdStandIn;
}  // namespace GameServices

class AlertPopup;
class BombController;
class BoostsUIController;
class CompletePopup;
class GamePopup;
class InGameShop;
class JokerController;
class LostPopup;
class NotificationBox;
class UnfreezeBooster;
class QuitPopup;
class UndoController;
struct GameSceneObjects;

// The player's tools and the dialogs around a level, as the Game scene holds them.
struct BoostSceneObjects {
    UndoController* undo = nullptr;
    JokerController* joker = nullptr;
    BombController* bomb = nullptr;
    UnfreezeBooster* unfreeze = nullptr;
    NotificationBox* notice = nullptr;  // the character's speech box
    BoostsUIController* bar = nullptr;
    Engine::Canvas* boostersCanvas = nullptr;
    GamePopup* gamePopup = nullptr;
    CompletePopup* complete = nullptr;
    LostPopup* lost = nullptr;
    QuitPopup* quit = nullptr;
    AlertPopup* alert = nullptr;
    InGameShop* shop = nullptr;
    GameServices::AdsController* ads = nullptr;
    GameServices::RewardedAdStandIn* adStandIn = nullptr;
};

namespace BoostScene {
// Off: the level driver keeps the recording dialogs, shop and alert of level_flow_stand_ins.h
// (tests of the level flow itself); the boosters and undo are always the real ones.
inline thread_local bool realDialogs = true;
}  // namespace BoostScene

// Builds the booster bar, undo, the level-end, quit, alert and more-coins dialogs, the coin
// door and the ads door, and wires them into the scene's components. `makeRoot` makes an
// inactive root object that wakes with the scene.
void BuildBoostScene(GameSceneObjects& scene, const std::function<Engine::GameObject&(const char*)>& makeRoot);
