#pragma once

namespace Engine {
class Transform;
}
class MoreCoinsPopup;
class SceneRoots;
struct GameSceneObjects;

// The ads door over the ad network's stand-in, and the coin door every booster pays through,
// with its more-coins offer opened under `popups`.
void BuildShopAndAds(GameSceneObjects& scene, SceneRoots& roots, Engine::Transform& popups);

// The more-coins offer, made under `parent` the first time the coin door needs it.
MoreCoinsPopup& BuildMoreCoins(Engine::Transform* parent);
