#pragma once
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace Engine {
class RectTransform;
class ScrollView;
}  // namespace Engine
class LevelPin;
class QuestMapUIController;
class SaveController;

// Builds the map once when its scene starts: a pin for every level of the list with the player's
// stars and locks, the current pin marked, the walk after a first win, the scroll to the current pin.
class QuestMap : public Engine::Component {
public:
    static constexpr float PinSpacing = 230;  // canvas units between two pins up the path
    static constexpr float MapMargin = 400;   // below the first pin and above the last

    // Designer-set.
    Engine::RectTransform* scrollArea = nullptr;  // the scroll view's content
    Engine::ScrollView* scroll = nullptr;
    QuestMapUIController* uiController = nullptr;
    SaveController* save = nullptr;
    std::function<LevelPin&(Engine::RectTransform& parent, int index)> pinTemplate;
    // Requests an interstitial from the ads door.
    std::function<void()> showInterstitial;

    // The map's interstitial bookkeeping lives for the whole run.
    static inline thread_local bool _adShown = false;
    static inline thread_local bool _firstLaunch = true;
    static inline thread_local int interstitialRequests = 0;
    static void ResetRun() {
        _adShown = false;
        _firstLaunch = true;
        interstitialRequests = 0;
    }
    // No interstitial on the map up to this unlocked level.
    static constexpr int AdFreeLevels = 10;

    const std::vector<LevelPin*>& Pins() const { return _pins; }
    // The level up next; the last one once every level is completed.
    int CurrentLevel() const { return _current; }
    // Where a pin sits along the path, in the content's units from its bottom.
    // Scrolls the map so that the level's pin shows low in the window.
    void ScrollTo(int level);
    static float PinHeight(int index) { return MapMargin + PinSpacing * static_cast<float>(index); }

protected:
    void Start() override;

private:
    void ShowAd(bool canShow, int unlocked);

    std::vector<LevelPin*> _pins;
    int _current = 0;
};
