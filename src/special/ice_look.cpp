/*
 * Plays the ice animations on a card: forming, flying off to the stock, or melting in place. Thaw
 * runs an animation and a move of the ice side by side, and the end of the animation finishes both
 * and reports back. Game state is not touched here; the frozen flag is cleared by the rule in its
 * callback.
 */
#include "special/ice_look.h"

#include "core/card.h"
#include "core/card_skin_setter.h"
#include "core/card_spine_anim.h"
#include "core/sprite_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tween.h"

void IceLook::FormIce(Card& card, CardShown how) {
    Card* c = &card;
    switch (how) {
        case CardShown::Uncovered:
            card.PlayAnimation(FreezeAnimaton::Freeze);
            break;
        // A dealt card chains the freeze into the resting loop. A placed one goes straight to the
        // loop, and a restored one just gets its ice shown, with no animation started here.
        case CardShown::Dealt:
            card.PlayAnimation(FreezeAnimaton::Freeze,
                               [c] { c->PlayAnimation(FreezeAnimaton::Idle, {}, true); });
            break;
        case CardShown::Placed:
            card.PlayAnimation(FreezeAnimaton::Idle, {}, true);
            break;
        case CardShown::Restored:
            card.SetIceVisible(true);
            break;
    }
}

void IceLook::Thaw(Card& card, Engine::Vector3 target, std::function<void()> thawed) {
    if (CardSkinSetter* skins = card.skinSetter()) skins->SetCardSkin(card, true);
    Engine::SpriteRenderer* ice = card.cardAnimations ? card.cardAnimations->iceMesh : nullptr;
    if (ice) ice->sortingLayerID = SpriteLayers::SwapUI;
    // A card still turning over would start its ice reveal when the turn ends, replacing the
    // flight's animation so the thaw never finishes: end the turn here.
    card.ResetSkeletonAnimation();
    Card* c = &card;
    card.PlayAnimation(FreezeAnimaton::UnfreezeFly, [c, ice, thawed = std::move(thawed)] {
        if (ice) {
            ice->sortingLayerID = SpriteLayers::Card;
            // The move has to end before the ice is put back below, or a move still running would
            // carry it off again.
            Engine::Tween::KillTarget(&ice->transform());
        }
        // The ice has flown off: put the overlay back at rest, hidden.
        c->SetIceVisible(false);
        if (c->cardAnimations) c->cardAnimations->SetIceLocalPosition(c->iceMeshPos);
        if (thawed) thawed();
    });
    // With the default timing the move ends 0.25 + 0.5 = 0.75 seconds after it starts. If the
    // animation ends sooner, its callback cuts the move short.
    if (ice)
        Engine::Tween::Move(ice->transform(), target, freezeParams.duration)
            .SetDelay(freezeParams.delay)
            .SetEase(freezeParams.ease);
}

void IceLook::Melt(Card& card) {
    if (CardSkinSetter* skins = card.skinSetter()) skins->SetCardSkin(card, true);
    // Comes before PlayAnimation for the same reason as in Thaw: a turn still running must not
    // replace the melt.
    card.ResetSkeletonAnimation();
    Card* c = &card;
    card.PlayAnimation(FreezeAnimaton::Unfreeze, [c] { c->SetIceVisible(false); });
}
