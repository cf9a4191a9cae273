/*
 * Keeps one card's state, its links to the cards above and below it, and its look in step. A
 * released tap enters at OnTapReleased and reaches the GameManager if the card is open and
 * Interectable. OpenClosedCards takes this card off the ones beneath it, and each of those opens
 * once nothing else covers it. Create has to run before any animation can play.
 */
#include "core/card.h"

#include <algorithm>

#include "core/card_animator.h"
#include "core/card_skin_setter.h"
#include "core/card_spine_anim.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"

Card::Card() = default;
Card::~Card() = default;

void Card::Create(GameManager& gameManager) {
    gameManagerRef = &gameManager;
    // The animator keeps the pointer it is given here, so cardAnimations must be set before
    // Create.
    _animator = std::make_unique<CardAnimator>(cardAnimations);
    SetSpiderWeb(false);
    SetIceVisible(false);
}

void Card::ActivateCard(CardStats cardStats) {
    // From here on OpenCard no longer asks the GameManager for a value, until Despawn(true) clears
    // the flag.
    _cardData.isCardActive = true;
    _cardData.cardStats = cardStats;
}

// Only the ids of the covered cards are copied; the topCards and bottomCards pointers must be
// linked separately. cardID has to be set before SetLayerOrder, which reads it.
void Card::SetCardData(const CardData& d) {
    _cardData.position = d.position;
    _cardData.rotation = d.rotation;
    _cardData.cardID = d.cardID;
    _cardData.isCardOpen = d.isCardOpen;
    _cardData.bottomCardsIdList = d.bottomCardsIdList;
    _cardData.isFrozen = d.isFrozen;
    _cardData.keyLockColor = d.keyLockColor;
    _cardData.lockStatus = d.lockStatus;
    SetLayerOrder();
}

bool Card::Interectable() const {
    if (_cardData.isInStorage || _cardData.isLocked) return false;
    // What special cards forbid (a padlock) is the board's rules' to say.
    const GameBoard* board = gameManagerRef ? gameManagerRef->gameBoard : nullptr;
    // With no board there are no rules to ask, and the card counts as tappable. Whether it lies
    // open is not tested here but in OnTapReleased.
    return !board || board->RulesAllowTap(*this);
}

void Card::OpenClosedCards() {
    // The run of helpful values lasts exactly as long as this play's uncovering, even when a
    // step below throws.
    struct RunGuard {
        GameManager* gm;
        ~RunGuard() {
            if (gm) gm->StopSpawningCards();
        }
    } guard{gameManagerRef};
    if (gameManagerRef) gameManagerRef->StartSpawningCard(_cardData.CardNumber());

    // If this card covers A and B, and B also lies under another card, A opens now while B keeps
    // one top card, stays closed and is skipped.
    for (Card* b : bottomCards) {
        b->RemoveTopCard(*this);
        // Comes before the skin is set, because opening may first send a card without a fixed
        // value to SetNewCard.
        b->OpenCard(false);
        if (!b->_cardData.isCardOpen) continue;
        if (b->_skinSetter) b->_skinSetter->SetCardSkin(*b, false);
        // An uncovered joker gets its skin, but neither the animation nor the Shown call from
        // here.
        if (b->_cardData.Suit() == Suit::Joker) continue;
        b->PlayAnimation(CardAnimation::OpenClosed, [b] { b->Shown(CardShown::Uncovered); });
    }
}

void Card::OpenCard(bool /*animate*/) {
    // A card that is still covered ignores the call, so callers may try after each removal.
    if (!topCards.empty()) return;
    _cardData.isCardOpen = true;
    if (!_cardData.isCardActive && gameManagerRef) gameManagerRef->SetNewCard(*this);
}

void Card::CloseCard(bool animate) {
    _cardData.isCardOpen = false;
    SetIceVisible(false);
    if (animate) PlayAnimation(CardAnimation::Close);
}

void Card::RemoveTopCard(Card& topCard) {
    std::erase(topCards, &topCard);
}

// Without clearData only the look is reset, and state and links survive. With it the card's own
// lists are emptied, but the lists of other cards that name it are not touched.
void Card::Despawn(bool clearData) {
    if (cardAnimations) {
        cardAnimations->SetIceLocalPosition(iceMeshPos);
        cardAnimations->SetPartVisible(CardSpineAnim::Part::Ice, false);
        cardAnimations->SetPartVisible(CardSpineAnim::Part::Spiderweb, false);
        cardAnimations->SetPartVisible(CardSpineAnim::Part::Lock, false);
        cardAnimations->SetPartVisible(CardSpineAnim::Part::Key, false);
    }
    lockTextVisible = false;
    if (!clearData) return;
    _cardData.isInStorage = false;
    _cardData.isCardActive = false;
    _cardData.isCardOpen = false;
    _cardData.isFrozen = false;
    _cardData.isLocked = false;
    _cardData.cardID = 0;
    topCards.clear();
    bottomCards.clear();
}

void Card::SetLayerOrder() {
    SetLayerOrder(_cardData.cardID);
}

void Card::SetLayerOrder(int order) {
    if (cardAnimations) cardAnimations->SetSortingOrder(order);
}

void Card::SetSortingLayer(int layerID) {
    if (cardAnimations) cardAnimations->SetSortingLayer(layerID);
}

void Card::PlayAnimation(CardAnimation anim, std::function<void()> onComplete, bool loop) {
    // Clears what the previous animation left in the pose, which the new one might not overwrite.
    // Without an animator onComplete is not called.
    ResetSkeletonAnimation();
    if (_animator) _animator->PlayAnimation(anim, std::move(onComplete), loop);
}

void Card::PlayAnimation(FreezeAnimaton anim, std::function<void()> onComplete, bool loop) {
    // The ice overlay starts hidden, so it is shown before its animation plays; hiding it again
    // takes a separate call.
    SetIceVisible(true);
    if (_animator) _animator->PlayAnimation(anim, std::move(onComplete), loop);
}

void Card::PlayAnimation(SpiderwebAnimation anim, std::function<void()> onComplete, bool loop) {
    SetSpiderWeb(true);
    if (_animator) _animator->PlayAnimation(anim, std::move(onComplete), loop);
}

void Card::ResetSkeletonAnimation() {
    if (cardAnimations) cardAnimations->ResetPose(CardSpineAnim::Part::Card);
}

void Card::JumpToAnimationEnd() {
    if (cardAnimations) cardAnimations->JumpToEnd(CardSpineAnim::Part::Card);
}

void Card::SetSpiderWeb(bool isEnabled) {
    if (cardAnimations) cardAnimations->SetPartVisible(CardSpineAnim::Part::Spiderweb, isEnabled);
}

void Card::SetIceVisible(bool visible) {
    if (cardAnimations) cardAnimations->SetPartVisible(CardSpineAnim::Part::Ice, visible);
}

void Card::Shown(CardShown how) {
    if (GameBoard* board = gameManagerRef ? gameManagerRef->gameBoard : nullptr) board->CardShown(*this, how);
}

void Card::OnTapReleased() {
    if (!_cardData.isCardOpen || !Interectable() || !gameManagerRef) return;
    gameManagerRef->CardClicked(*this);
}
