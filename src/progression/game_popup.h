#pragma once
#include <functional>
#include <vector>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class CompletePopup;
class LostPopup;
namespace Engine {
class Canvas;
}

// The game scene's front for the two level-end dialogs. The level driver calls it; it turns
// the dialogs' buttons into the driver's events and keeps the game's own interface off while
// a dialog is up. The lost popup's home leaves for the map the way the complete popup's
// continue does (OnNextPressed): the driver owns the way to the map.
class GamePopup : public Engine::Component, public ILevelPopups {
public:
    enum class Source { None, Complete, Lost };

    // Designer-set.
    CompletePopup* completedPopup = nullptr;
    LostPopup* lostPopup = nullptr;
    std::vector<Engine::Canvas*> uiCanvases;
    float lostShowDelay = 1.5f;

    void LevelCompleted(std::int32_t levelID, const LevelResult& levelResult, std::int32_t starsAmount,
                        const LevelDefinition* nextLevel) override;
    void LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition& level,
                   bool isContinueAvailable, std::function<void()> onShown) override;
    void HideLevelLost(std::function<void()> onHidden) override;
    void ShowLevelLost(std::int32_t levelID) override;
    void ShowReplaySource(std::int32_t levelID) override;
    void RefreshCanvases() override { ChangeCanvases(true); }
    void ChangeCanvases(bool state);

    // Which level-end dialog is up (or on its way up), if any.
    Source Shown() const;
    // The lost dialog is waiting out its delay.
    bool LostPending() const { return _pending.valid(); }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine ShowLostLater(std::int32_t levelID, std::function<void()> onShown);
    Engine::Routine WhenLostHidden(std::function<void()> onHidden);
    void ReplayPressed(Source from);

    Source _replaySource = Source::None;
    Engine::RoutineHandle _pending;
};
