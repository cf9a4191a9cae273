#pragma once
#include <functional>
#include <string>

#include "scenes/boost_scene.h"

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
class StandInLevelPopups;
class StandInShop;
class RecordingAwardManager;
class RecordingCharacter;
class StandInCoinsVFX;
class RecordingLevelAnalytics;
class RecordingAlertPopup;
class RecordingMusic;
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
    StandInLevelPopups* popups = nullptr;
    StandInShop* shop = nullptr;
    RecordingAwardManager* awards = nullptr;
    RecordingCharacter* character = nullptr;
    StandInCoinsVFX* coinsVFX = nullptr;
    RecordingLevelAnalytics* analytics = nullptr;
    RecordingAlertPopup* alert = nullptr;
    RecordingMusic* music = nullptr;
    DamagedStoreNotice* storeNotice = nullptr;
    // Undo, the boosters, the dialogs and the coin and ads doors (boost_scene.h).
    BoostSceneObjects boost;
};

inline constexpr const char* GameSceneName = "Game";

// Creates every object of the Game scene, adds the components, wires the designer references
// and sets the designer values. The objects wake once all of them are wired; `beforeWake`
// lets an observer subscribe before any component does.
GameSceneObjects BuildGameScene(Engine::Scene& scene,
                                const std::function<void(GameSceneObjects&)>& beforeWake = {});
