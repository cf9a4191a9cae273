#pragma once

namespace Engine {
class GameObject;
}
class LoadingScreen;
class SaveController;

// The curtain on the root object that every scene change goes through.
LoadingScreen& BuildLoadingScreen(Engine::GameObject& root);
// The first scene of a run: the splash with its guest path.
// With `guest` it takes the guest path by itself as soon as it starts.
void BuildSplashScene(LoadingScreen& loading, SaveController* save, bool guest = false);
class QuestMap;
class QuestMapUIController;
class LevelPopup;
class InGameShop;

// What the quest map's scene holds, for the driver and the tests.
struct QuestMapObjects {
    QuestMap* map = nullptr;
    QuestMapUIController* ui = nullptr;
    LevelPopup* levelPopup = nullptr;
    InGameShop* shop = nullptr;
};
// The quest map: the path of pins in a scroll view, the play button, the level popup, the coin door.
QuestMapObjects BuildQuestMapScene(LoadingScreen& loading, SaveController* save);
