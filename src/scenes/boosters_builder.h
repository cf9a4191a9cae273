#pragma once

class SceneRoots;
struct GameSceneObjects;

// The booster bar: undo, the joker and the bomb with their buttons, prices and counts, wired to
// the board, the stock and the slot, which record their moves in the undo history.
void BuildBoosters(GameSceneObjects& scene, SceneRoots& roots);
