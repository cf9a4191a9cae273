#pragma once
#include <memory>

#include "core/game_scenes.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/tween.h"

namespace Engine {
class AsyncOperation;
class GameObject;
class Image;
}  // namespace Engine

// The curtain every scene change goes through: it closes over the old scene, the new one loads
// behind it, and it opens again. Lives on the root object, so it outlasts every scene it loads.
class LoadingScreen : public Engine::Component, public Engine::SingleInstance<LoadingScreen> {
public:
    static constexpr float CloseSeconds = 0.45f;
    static constexpr float OpenSeconds = 0.45f;
    enum class LoadPhase { Close = 0, Open = 1 };

    // Raised once the new scene has opened.
    Engine::Event<GameScene> OnSceneChanged;

    // Designer-set: the curtain's canvas object and the picture drawn over the screen.
    Engine::GameObject* canvas = nullptr;
    Engine::Image* curtain = nullptr;

    // The only way the game changes scenes; ignored while a load runs.
    void LoadScene(GameScene scene);
    // The curtain is closed or closing, or a load runs.
    bool Loading() const { return _loading; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();
    void Activate();
    void Open();
    void SetCurtain(float alpha);
    static void StopSceneTweens();

    GameScene _target = GameScene::QuestMap;
    LoadPhase _loadPhase = LoadPhase::Close;
    bool _loading = false;
    std::shared_ptr<Engine::AsyncOperation> _operation;
    Engine::Tween _curtainTween;
};
