#pragma once
#include <array>
#include <map>
#include <string>

#include "core/card_data.h"
#include "platform/engine/component.h"

class Card;
namespace Engine {
class SkeletonAnimation;
}

// Maps a card's value to the artwork skin of its card skeleton.
class CardSkinSetter : public Engine::Component {
public:
    static constexpr const char* DefaultSkinName = "6_Cross";
    static constexpr const char* DefaultFrozenSkinName = "6_Cross_Frozen";
    static constexpr const char* JokerSkinName = "Joker";

    std::map<::Suit, std::array<std::string, 13>> skinsDict;

    void SetCardSkin(Card& card, bool ignoreFreeze);
    void SetDefaultSkin(Card& card);
    void SetJokerSkin(Card& card);
    void ApplySkin(Engine::SkeletonAnimation& skeletonAnimation, const std::string& skinName);

    // The skin name of a value (before any frozen suffix).
    std::string SkinName(CardStats stats) const;
    // Filled by Start; callable earlier (a pool built before the first frame needs the names).
    void FillSkins();

protected:
    void Start() override { FillSkins(); }

private:
    void Apply(Card& card, const std::string& skinName);
};
