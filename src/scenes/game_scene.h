#pragma once
#include <functional>
#include <string>

#include "scenes/boost_scene_objects.h"

namespace Engine {
class Button;
class Camera;
class Scene;
class GameObject;
class Transform;
}  // namespace Engine

class CardPool;
class CardSkinSetter;
class GameBoard;
class GameManager;
class HintManager;
class LevelLoader;
class SpriteLayers;
class StorageCard;
class SwapDeck;
class DeckVisual;
class ViewportHandler;
class ScoresController;
class ComboBar;
class ComboPopup;
class CardComboSound;
class ScoresUI;
class CoinsUI;
class LocalProgressData;
class RecordingAwardManager;
class RecordingCharacter;
class StandInCoinsVFX;
class RecordingLevelAnalytics;
class IAlertPopup;
class IGameMusic;
class IInGameShop;
class ILeaderboard;
class ILevelPopups;
class IRewardedAds;
class ISceneLoader;
class DamagedStoreNotice;
class ScreenHelper;
class OrientationController;

// The components of a built Game scene, for whoever drives it (the game, tests, the driver).
struct GameSceneObjects {
    Engine::Camera* camera = nullptr;
    ScreenHelper* screenHelper = nullptr;
    ViewportHandler* viewport = nullptr;
    OrientationController* orientation = nullptr;
    SpriteLayers* spriteLayers = nullptr;
    GameManager* gameManager = nullptr;
    GameBoard* gameBoard = nullptr;
    LevelLoader* levelLoader = nullptr;
    HintManager* hintManager = nullptr;
    CardPool* cardPool = nullptr;
    CardSkinSetter* skinSetter = nullptr;
    SwapDeck* deck = nullptr;
    DeckVisual* deckVisual = nullptr;
    StorageCard* storage = nullptr;
    Engine::GameObject* storageButton = nullptr;  // the slot's tap area
    Engine::Button* storageButtonComponent = nullptr;
    Engine::GameObject* storageCanvasObject = nullptr;
    Engine::Transform* storageBackground = nullptr;
    Engine::Transform* storageSlot = nullptr;  // where a stored card lies
    Engine::Transform* deckHolder = nullptr;   // follows the viewport's swap position
    // Score, combo and coins with their interface.
    ScoresController* scores = nullptr;
    ComboBar* comboBar = nullptr;
    ComboPopup* comboPopup = nullptr;
    CardComboSound* cardComboSound = nullptr;
    ScoresUI* scoresUI = nullptr;
    CoinsUI* coinsUI = nullptr;
    LocalProgressData* localProgress = nullptr;
    // Stand-ins for the systems around a level that come later (level_flow_stand_ins.h).
    RecordingAwardManager* awards = nullptr;
    RecordingCharacter* character = nullptr;
    StandInCoinsVFX* coinsVFX = nullptr;
    RecordingLevelAnalytics* analytics = nullptr;
    DamagedStoreNotice* storeNotice = nullptr;
    // Undo, the boosters, the dialogs and the coin and ads doors (boost_scene_objects.h).
    BoostSceneObjects boost;
};

// The level driver's doors to the dialogs around a level.
struct LevelDialogDoors {
    ILevelPopups* popups = nullptr;
    IInGameShop* shop = nullptr;
    IAlertPopup* alert = nullptr;
};

// How a Game scene is built: the run's services it reaches and which parts are real.
struct GameSceneOptions {
    // The run's long-lived services (game_run.h); an unset one stays unset in the scene.
    IGameMusic* music = nullptr;
    ISceneLoader* sceneLoader = nullptr;
    ILeaderboard* leaderboard = nullptr;
    // The game's drawn look on the board's interface and the dialogs, for a screen to show it.
    bool look = false;
    // Unset: the level driver talks to the real dialogs and coin door. Tests of the level flow
    // itself give recording doubles instead, made on `root` (an object of the scene) over the
    // scene's ads door; the boosters keep the real coin door either way.
    std::function<LevelDialogDoors(Engine::GameObject& root, IRewardedAds& ads)> dialogDoubles;
    // Runs once every reference is wired and before any object wakes, so that an observer can
    // subscribe before any component does.
    std::function<void(GameSceneObjects&)> beforeWake;
};

inline constexpr const char* GameSceneName = "Game";

// Creates every object of the Game scene, adds the components, wires the designer references
// and sets the designer values. The objects wake once all of them are wired.
GameSceneObjects BuildGameScene(Engine::Scene& scene, const GameSceneOptions& options = {});
