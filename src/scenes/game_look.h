#pragma once

struct GameSceneObjects;
class CoinsUI;
class ComboBar;
class ScoresUI;

// The parts of the level's interface the look shows, when the scene has them.
struct GameHudModels {
    ScoresUI* scores = nullptr;
    CoinsUI* coins = nullptr;
    ComboBar* combo = nullptr;
};

// The Game scene's look on a phone screen: the stock row lifted above the booster buttons, and
// the interface over the board (the level's number, the score bar with its three star marks,
// the coin counter, the combo arrows over the swap pile and the stock's counter). Applied to a
// built scene before its objects wake.
void ApplyGameLook(GameSceneObjects& scene, const GameHudModels& models = {});
