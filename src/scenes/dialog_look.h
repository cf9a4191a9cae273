#pragma once

struct GameSceneObjects;

// The level-end and message dialogs on paper: dark texts on the panel (white stays on buttons
// and the ribbon) and captions beside the complete popup's numbers.
void DressDialogs(GameSceneObjects& scene);
