#pragma once
#include <cstdint>
#include <variant>

#include "core/item_type.h"

// The commands of `peaks-sim script`, one type per verb, as the verb table (script_verbs.h)
// parses them from a line and the driver (script_driver.h) carries them out.
namespace Script {

inline constexpr float MaxWaitSeconds = 3600;

struct Comment {};
struct Start {
    std::int32_t level;  // 0-based
};
struct Resume {};
struct Tap {
    std::int32_t cardID;
};
struct Draw {};
struct Store {};
struct Wait {
    float seconds;  // 0 to MaxWaitSeconds
};
struct Report {};
struct Continue {};
struct Replay {};
struct Next {};
struct Undo {};
struct Cancel {};  // leave an armed booster
enum class Booster { Joker, Bomb, Unfreeze };
struct UseBooster {
    Booster booster;
};
enum class OfferChoice { Watch, Close };
struct Offer {
    OfferChoice choice;
};
struct SetDifficulty {
    float difficulty;  // 0 to 1, from the next start
};
struct UnlockStorage {};
// How the next rewarded ads answer; the order of the ad stand-in's answers.
enum class AdAnswer { Complete, Cancel, Fail };
struct SetAd {
    AdAnswer answer;
};
struct SetCoins {
    std::int32_t coins;
};
struct SetItems {
    ItemType item;
    std::int32_t count;
};

// The whole game from its first scene.
struct Launch {};
struct Guest {};
struct PressPin {
    std::int32_t level;  // 0-based
};
struct Play {};
struct Close {};
struct Home {};
struct Back {};

using Command = std::variant<Comment, Start, Resume, Tap, Draw, Store, Wait, Report, Continue, Replay, Next,
                             Undo, UseBooster, Cancel, Offer, SetDifficulty, UnlockStorage, SetAd, SetCoins,
                             SetItems, Launch, Guest, PressPin, Play, Close, Home, Back>;

}  // namespace Script
