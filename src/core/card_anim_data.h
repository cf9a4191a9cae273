#pragma once
#include <cstdint>
#include <map>
#include <string>

enum class CardAnimation : std::int32_t {
    DealClosed = 0,
    DealOpen = 1,
    Tap = 2,
    Swap = 3,
    OpenClosed = 4,
    Close = 5,
    FrozenMove = 6,
};

enum class FreezeAnimaton : std::int32_t { Unfreeze = 0, UnfreezeFly = 1, Idle = 2, Off = 3, Freeze = 4 };

enum class SpiderwebAnimation : std::int32_t { Show = 0, Hide = 1 };

// The card artwork's animation names for the three animation sets.
class CardAnimData {
public:
    CardAnimData() { OnEnable(); }
    // Fills the name tables (the asset does this when it is enabled).
    void OnEnable();

    const std::string& Name(CardAnimation a) const { return cardAnimations.at(a); }
    const std::string& Name(FreezeAnimaton a) const { return freezeAnimations.at(a); }
    const std::string& Name(SpiderwebAnimation a) const { return spiderwebAnimations.at(a); }

    std::map<CardAnimation, std::string> cardAnimations;
    std::map<FreezeAnimaton, std::string> freezeAnimations;
    std::map<SpiderwebAnimation, std::string> spiderwebAnimations;

    // One shared table: every card uses the same asset.
    static const CardAnimData& Default();
};
