/*
 * Picks a card's skin name from its value and frozen flag and puts it on the card part. Names come
 * from a table with 13 entries per suit, filled at Start or by the first SetCardSkin. The setters
 * that take a card end in Apply, which changes both the face sprite and the skeleton so that the
 * two agree.
 */
#include "core/card_skin_setter.h"

#include "core/card.h"
#include "core/card_spine_anim.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"

namespace {

const char* SuitSkinName(Suit s) {
    switch (s) {
        case Suit::Spades:
            return "Spades";
        case Suit::Hearts:
            return "Hearts";
        case Suit::Diamonds:
            return "Diamonds";
        case Suit::Clubs:
            return "Cross";
        case Suit::Joker:
            break;
    }
    return "Joker";
}

}  // namespace

void CardSkinSetter::FillSkins() {
    for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
        const std::string s = SuitSkinName(suit);
        auto& names = skinsDict[suit];
        // The index is the card number minus one, so the 10 of clubs sits at 9 as "10_Cross" and
        // the king at 12.
        names[0] = "A_" + s;
        for (int n = 2; n <= 10; ++n) names[n - 1] = std::to_string(n) + "_" + s;
        names[10] = "J_" + s;
        names[11] = "Q_" + s;
        names[12] = "K_" + s;
    }
}

std::string CardSkinSetter::SkinName(CardStats stats) const {
    if (stats.suit == Suit::Joker) return JokerSkinName;
    auto it = skinsDict.find(stats.suit);
    // Guards the index: a number of 0, or a table not yet filled, gives the default skin.
    if (it == skinsDict.end() || stats.cardNumber < 1 || stats.cardNumber > 13) return DefaultSkinName;
    return it->second[stats.cardNumber - 1];
}

void CardSkinSetter::SetCardSkin(Card& card, bool ignoreFreeze) {
    if (skinsDict.empty()) FillSkins();
    const CardData& d = card.GetCardData();
    std::string name = SkinName(d.cardStats);
    // The suffix goes on last, as in "7_Hearts_Frozen"; a joker has no frozen form here.
    if (d.Suit() != Suit::Joker && d.isFrozen && !ignoreFreeze) name += "_Frozen";
    Apply(card, name);
}

void CardSkinSetter::SetDefaultSkin(Card& card) {
    Apply(card, card.GetCardData().isFrozen ? DefaultFrozenSkinName : DefaultSkinName);
}

void CardSkinSetter::SetJokerSkin(Card& card) {
    Apply(card, JokerSkinName);
}

void CardSkinSetter::Apply(Card& card, const std::string& skinName) {
    if (!card.cardAnimations) return;
    // The face sprite follows the skin, so the drawing side shows the value without the skeleton.
    if (auto* mesh = card.cardAnimations->Mesh(CardSpineAnim::Part::Card)) mesh->spriteName = skinName;
    if (auto* skeleton = card.cardAnimations->Anim(CardSpineAnim::Part::Card)) ApplySkin(*skeleton, skinName);
}

void CardSkinSetter::ApplySkin(Engine::SkeletonAnimation& skeletonAnimation, const std::string& skinName) {
    skeletonAnimation.skeleton().SetSkin(skinName);
    // Slots can keep attachments of the old skin until they are reset; applying the animation
    // again then brings back the current pose.
    skeletonAnimation.skeleton().SetSlotsToSetupPose();
    skeletonAnimation.ApplyAnimation();
}
