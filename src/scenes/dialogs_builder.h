#pragma once

namespace Engine {
class GameObject;
}
class SceneRoots;
struct GameSceneObjects;

// The level-end popups (complete and lost), the quit popup and the alert under one "Popups" root.
// Returns that root: the coin door opens its offer under it.
Engine::GameObject& BuildDialogs(GameSceneObjects& scene, SceneRoots& roots);
