/*
 * Places a gift under its two cards, flies it to the goal counter and puts it back when a card
 * returns. The goal controller counts the cards and decides when to call Collect or Uncollect; the
 * gift keeps its resting place and its running flight. Gifts are reused between levels, so Setup
 * resets all of this.
 */
#include "special/goal_gift.h"

#include "core/sprite_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"

void GoalGift::Setup(IntPair pair, Engine::Vector3 at, int drawOrder) {
    cardsIDs = pair;
    cardsOnTop = 2;
    isOpened = false;
    // Must be stored before Uncollect, which moves the gift to this place.
    _restAt = at;
    Uncollect();
    if (giftSpriteRenderer) {
        giftSpriteRenderer->sortingLayerID = SpriteLayers::Card;
        giftSpriteRenderer->sortingOrder = drawOrder;
    }
}

void GoalGift::Collect(Engine::Vector3 target, Engine::Vector2 bend, std::function<void()> done) {
    // Set at take-off, not on arrival, so the gift counts as found while it is still flying.
    isOpened = true;
    _flight.Kill(false);
    if (giftSpriteRenderer) giftSpriteRenderer->sortingLayerID = SpriteLayers::UIOverlay;
    Engine::Transform& t = transform();
    const Engine::Vector3 from = t.position();
    // A quadratic bend: up and aside first, then onto the counter.
    const Engine::Vector3 control{from.x + bend.x, from.y + bend.y, 0};
    Engine::GameObject* self = &gameObject();
    _flight = Engine::Tween::To(
                  GetLifetime(), [] { return 0.f; },
                  [&t, from, control, target](float k) {
                      // Weights of start, control and target, which add up to 1. Halfway they are
                      // 0.25, 0.5 and 0.25: from (0, 0) with control (2, 4) to target (0, 8) the
                      // gift is at (1, 4).
                      const float a = (1 - k) * (1 - k), b = 2 * (1 - k) * k, c = k * k;
                      t.SetPosition({a * from.x + b * control.x + c * target.x,
                                     a * from.y + b * control.y + c * target.y, 0});
                  },
                  1.f, FlightSeconds)
                  .SetEase(Engine::Ease::InOutCirc)
                  .OnComplete(GetLifetime(), [self, done = std::move(done)] {
                      self->SetActive(false);
                      if (done) done();
                  });
    Engine::Tween::Scale(t, defaultScale * EndScale, FlightSeconds).SetEase(Engine::Ease::InExpo);
}

void GoalGift::Uncollect() {
    _flight.Kill(false);
    isOpened = false;
    // A finished flight has switched the object off.
    gameObject().SetActive(true);
    transform().localScale = {defaultScale, defaultScale, 1};
    transform().SetPosition(_restAt);
    if (giftSpriteRenderer) giftSpriteRenderer->sortingLayerID = SpriteLayers::Card;
}
