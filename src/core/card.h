#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/card_anim_data.h"
#include "core/card_data.h"
#include "core/card_rule.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class CardAnimator;
class CardSpineAnim;
class CardSkinSetter;
class GameManager;

// A card that lies over others.
class ITopCard {
public:
    virtual void OpenClosedCards() = 0;

protected:
    ~ITopCard() = default;
};

// A card that lies under others.
class IBottomCard {
public:
    virtual void OpenCard(bool animate) = 0;
    virtual void CloseCard(bool animate) = 0;
    virtual void RemoveTopCard(class Card& topCard) = 0;

protected:
    ~IBottomCard() = default;
};

// One pooled card object: its state record, its place in the covering relation and its look.
class Card final : public Engine::Component, public ITopCard, public IBottomCard {
public:
    Card();
    ~Card() override;

    std::vector<Card*> bottomCards;           // the cards this card covers
    std::vector<Card*> topCards;              // the cards covering this one; open only when empty
    CardSpineAnim* cardAnimations = nullptr;  // designer-set presentation parts
    GameManager* gameManagerRef = nullptr;
    Engine::Vector3 iceMeshPos{-0.04f, -0.1f, -0.4f};  // resting place of the ice overlay
    // The web counter's text and whether it shows (drawn by the web overlay's text).
    std::string lockText;
    bool lockTextVisible = false;

    // Once per object when the pool is built.
    void Create(GameManager& gameManager);
    // The face chooser the card uses when cards beneath it open (set by the pool).
    void SetSkinSetter(CardSkinSetter* skinSetter) { _skinSetter = skinSetter; }
    CardSkinSetter* skinSetter() const { return _skinSetter; }

    void ActivateCard(CardStats cardStats);
    // Copies a definition or saved record; value, web and storage flags are not copied.
    void SetCardData(const CardData& newCardData);
    CardData& GetCardData() { return _cardData; }
    const CardData& GetCardData() const { return _cardData; }
    // Not in storage, not web-caught, and allowed by the board's card rules (not padlocked).
    bool Interectable() const;

    void OpenClosedCards() override;
    void OpenCard(bool animate) override;
    void CloseCard(bool animate) override;
    void RemoveTopCard(Card& topCard) override;
    void Despawn(bool clearData);

    void SetLayerOrder();
    void SetLayerOrder(int order);
    void SetSortingLayer(int layerID);

    void PlayAnimation(CardAnimation anim, std::function<void()> onComplete = {}, bool loop = false);
    void PlayAnimation(FreezeAnimaton anim, std::function<void()> onComplete = {}, bool loop = false);
    void PlayAnimation(SpiderwebAnimation anim, std::function<void()> onComplete = {}, bool loop = false);
    void ResetSkeletonAnimation();
    // Puts the card part's current animation at its last frame (a card at rest).
    void JumpToAnimationEnd();
    void SetSpiderWeb(bool isEnabled);
    void SetIceVisible(bool visible);

    // Tells the board's card rules that the card lies open (they show their overlays).
    void Shown(CardShown how);

    // A released tap over the card: forwarded to the level driver only when the card may be played.
    void OnTapReleased();

    CardAnimator* animator() const { return _animator.get(); }

private:
    CardData _cardData;
    std::unique_ptr<CardAnimator> _animator;
    CardSkinSetter* _skinSetter = nullptr;
};
