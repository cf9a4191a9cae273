#include "progression/quest_map.h"

#include <algorithm>

#include "core/level_order.h"
#include "core/ui_manager.h"
#include "persistence/save_controller.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_view.h"
#include "platform/services/random_service.h"
#include "progression/level_pin.h"
#include "progression/quest_map_ui_controller.h"

void QuestMap::Start() {
    const std::vector<LevelDefinition>& levels = LevelOrder::LevelsArray();
    const int count = static_cast<int>(levels.size());
    if (count == 0 || !pinTemplate || !scrollArea) return;
    const ProgressData* progress = save ? &save->playerData.progressData : nullptr;
    const int unlocked = progress ? progress->unlockedLevel : 0;
    // A record past the end of a shorter list has completed every level there is.
    const bool allDone = unlocked >= count;
    _current = std::clamp(unlocked, 0, count - 1);
    scrollArea->sizeDelta.y = PinHeight(count - 1) + MapMargin;
    for (int i = 0; i < count; ++i) {
        LevelPin& pin = pinTemplate(*scrollArea, i);
        pin.SetLevel(i, progress ? progress->GetStars(i) : 0, i <= unlocked,
                     levels[static_cast<std::size_t>(i)]);
        const bool done = i < _current || allDone;
        pin.SetPin(!done                                             ? "PinLocked"
                   : levels[static_cast<std::size_t>(i)].isLevelHard ? "PinHard"
                                                                     : "PinDone");
        _pins.push_back(&pin);
    }
    const bool firstWin = UIManager::WasLevelCompleted && !UIManager::Replay && !allDone && _current > 0;
    if (uiController) {
        if (firstWin)
            uiController->SetLevelPinComplete(*_pins[static_cast<std::size_t>(_current - 1)],
                                              *_pins[static_cast<std::size_t>(_current)]);
        else
            uiController->SetDefaultActiveLevel(*_pins[static_cast<std::size_t>(_current)]);
    }
    UIManager::WasLevelCompleted = false;
    ScrollTo(_current);
    // The first map of a run never shows an ad; later visits roll for one.
    const bool roll = Orvane::Services::Random::value() > 0.33f;
    if (_firstLaunch)
        _firstLaunch = false;
    else
        ShowAd(roll, unlocked);
}

// Never on two eligible visits in a row, never for a player still in the first levels.
void QuestMap::ShowAd(bool canShow, int unlocked) {
    if (!canShow) {
        _adShown = false;
        return;
    }
    if (unlocked <= AdFreeLevels) return;
    if (_adShown) {
        _adShown = false;
        return;
    }
    ++interstitialRequests;
    if (showInterstitial) showInterstitial();
    _adShown = true;
}

void QuestMap::ScrollTo(int level) {
    if (!scroll || !scrollArea) return;
    // The pin a third of the way up the window.
    const float view = scroll->viewport ? scroll->viewport->GetWorldRect().height : 0;
    const float range = std::max(1.f, scrollArea->sizeDelta.y - view);
    scroll->SetNormalizedPosition((PinHeight(level) - view / 3) / range);
}
