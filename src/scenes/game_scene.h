#pragma once
#include <functional>
#include <string>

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
};

inline constexpr const char* GameSceneName = "Game";

// Creates every object of the Game scene, adds the components, wires the designer references
// and sets the designer values. The objects wake once all of them are wired; `beforeWake`
// lets an observer subscribe before any component does.
GameSceneObjects BuildGameScene(Engine::Scene& scene,
                                const std::function<void(GameSceneObjects&)>& beforeWake = {});
