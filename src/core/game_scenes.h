#pragma once

// The game's scenes. The splash is the first scene of a run and is not loaded again.
enum class GameScene { Game = 0, QuestMap = 1, Splash = 2 };

inline constexpr const char* SplashSceneName = "Splash";
inline constexpr const char* QuestMapSceneName = "QuestMap";

inline const char* SceneNameOf(GameScene scene) {
    switch (scene) {
        case GameScene::Game:
            return "Game";
        case GameScene::QuestMap:
            return QuestMapSceneName;
        case GameScene::Splash:
            return SplashSceneName;
    }
    return "Game";
}
