#pragma once

namespace Engine {
class Canvas;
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

// The player's tools and the dialogs around a level, as the Game scene holds them: the booster
// bar (boosters_builder.h), the level-end, quit and alert dialogs (dialogs_builder.h) and the
// coin door with the ads door it pays through (shop_builder.h).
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
    // The ad network's stand-in: no network can be reached from here.
    GameServices::RewardedAdStandIn* adStandIn = nullptr;
};
