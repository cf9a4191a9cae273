/*
 * Turns the state and events of game components into motion on the interface and the board. Most
 * views poll in Update; the card shake listens to board events and taps, and the explosion runs
 * when it is enabled. Views that answer a change keep a count, an index or a shown flag, so one
 * change starts one animation. An animation that can be restarted first kills its running tweens
 * and resets the pose.
 */
#include "scenes/feedback_views.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/combo_popup.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_flow_stand_ins.h"
#include "core/rank_rule.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "progression/complete_popup.h"
#include "progression/lost_popup.h"
#include "progression/popup_star.h"
#include "scenes/hud_views.h"
#include "special/boost.h"

// Without a save controller the balance counts as 0. A balance equal to the price is payable: 100
// coins against 100 get the payable colour, 99 do not.
void PriceTagView::Update() {
    SaveController* save = SaveController::Instance();
    const std::int32_t coins = save ? save->playerData.Coins() : 0;
    for (Boost* boost : boosts) {
        Engine::Text* text = boost ? boost->priceText : nullptr;
        if (!text) continue;
        const Engine::Color wanted = coins >= boost->price ? payable : unpayable;
        if (!(text->color == wanted)) text->color = wanted;
        if (!text->bold) text->bold = true;
    }
}

void WrongTapShake::Start() {
    if (!board) return;
    board->OnWrongCardClicked.Subscribe(GetLifetime(), [this](Card& card) { Shake(card); });
    // A card played (or thawed) while it shakes leaves from its resting place.
    board->OnCorrectCardClicked.Subscribe(GetLifetime(), [this](Card& card) { Stop(card); });
    // Stop erases the entry it is given, so taking the first one until the map is empty is safe
    // where a plain iteration would step on an erased entry.
    board->OnLevelLoadStarted.Subscribe(GetLifetime(), [this] {
        while (!_shaking.empty()) Stop(*_shaking.begin()->first);
    });
    // A frozen card that does not fit is refused before any event; the tap itself tells.
    Engine::InputSystem::Get().onTap.Subscribe(GetLifetime(), [this](const Engine::TapHit& hit) {
        Card* card = hit.object ? hit.object->GetComponent<Card>() : nullptr;
        if (!card || GameManager::GameState() != GameState::Playing) return;
        const CardData& d = card->GetCardData();
        const Card* swap = board->deck ? board->deck->swapCard : nullptr;
        // A card that is not frozen is left to the board's wrong-card event above; without a swap
        // card there is nothing to compare with.
        if (!d.isCardOpen || !d.isFrozen || !card->Interectable() || !swap) return;
        if (swap->GetCardData().Suit() == Suit::Joker || RankRule::IsMoveValid(*card, *swap)) return;
        Shake(*card);
        BoardPorts::PlaySFX("wrongCard");
    });
}

void WrongTapShake::Shake(Card& card) {
    Engine::Transform& t = card.transform();
    Stop(card);  // a second tap starts again from rest
    Card* c = &card;
    Shaking& entry = _shaking[c];
    // Read after Stop has put the card back. Taken in mid-swing, the offset would become the new
    // resting place and repeated taps would make the card drift.
    entry.rest = t.localPosition;
    // A punch swings out and comes back exactly to where it started.
    entry.tween = Engine::Tween::PunchPosition(t, {strength, 0, 0}, duration, 12, 1)
                      .SetLink(GetLifetime())
                      .OnComplete(GetLifetime(), [this, c] { _shaking.erase(c); });
}

void WrongTapShake::Stop(Card& card) {
    auto it = _shaking.find(&card);
    if (it == _shaking.end()) return;
    // Both values are copied out because erasing the entry ends the iterator. The position is set
    // after the kill, so the tween cannot write over it.
    const Engine::Vector3 rest = it->second.rest;
    Engine::Tween tween = it->second.tween;
    _shaking.erase(it);
    tween.Kill(false);
    card.transform().localPosition = rest;
}

void ComboPopupView::Update() {
    if (!popup || !burst) return;
    Engine::GameObject& obj = burst->gameObject();
    // The count, not visibility, marks a new combo, so one that arrives while the burst is still
    // up starts the growth again, even in the middle of its exit.
    if (popup->timesShown() != _seen) {
        _seen = popup->timesShown();
        _leaving = false;
        obj.SetActive(true);
        Engine::Tween::KillTarget(burst);
        burst->localScale = {0, 0, 1};
        burst->localRotation = 0;
        Engine::Tween::Scale(*burst, {1, 1, 1}, popup->scaleDuration)
            .SetEase(Engine::Ease::OutCirc)
            .SetLink(GetLifetime());
        return;
    }
    if (!obj.activeSelf()) return;
    if (!popup->visible()) {
        Engine::Tween::KillTarget(burst);
        obj.SetActive(false);
        return;
    }
    // The latch starts the exit once; without it new tweens would start every frame until the
    // popup is no longer visible. The first exit turns by +rotationAmount, the next by
    // -rotationAmount.
    if (!popup->particlesPlaying() && !_leaving) {
        _leaving = true;
        _turnLeft = !_turnLeft;  // left and right in turn
        Engine::Tween::Scale(*burst, {0, 0, 1}, popup->disappearDuration)
            .SetEase(Engine::Ease::InCirc)
            .SetLink(GetLifetime());
        Engine::Tween::LocalRotate(*burst, _turnLeft ? popup->rotationAmount : -popup->rotationAmount,
                                   popup->rotationDuration)
            .SetLink(GetLifetime());
    }
}

void CoinFlightView::Update() {
    if (!coins) return;
    // Flights are told apart by index alone, so the list must only be appended to. A flight that
    // Launch turns down is still counted and not tried again.
    while (_seen < coins->flights.size()) {
        const StandInCoinsVFX::Flight& f = coins->flights[_seen++];
        Launch(f.from, f.count, coins->flightSeconds);
    }
}

void CoinFlightView::Launch(Engine::Vector3 world, std::int32_t count, float seconds) {
    if (!counter || !layer) return;
    auto* layerRect = layer->gameObject().GetComponent<Engine::RectTransform>();
    if (!layerRect) return;
    const Engine::Vector2 to = counter->GetWorldRect().center() - layerRect->GetWorldRect().center();
    // A count of 0 still sends one coin, and 12 show as 5 with the default maxCoins. The clamp
    // needs maxCoins to be 1 or more.
    const int n = std::clamp(count, 1, maxCoins);
    for (int i = 0; i < n; ++i) {
        Engine::GameObject& coin = Engine::GameObject::Create("FlyingCoin", layer);
        auto& rt = coin.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {size, size};
        auto& image = coin.AddComponent<Engine::Image>();
        image.spriteName = "Coin";
        image.raycastTarget = false;
        PlaceOverWorldPoint(rt, world);
        Engine::RectTransform* r = &rt;
        Engine::GameObject* c = &coin;
        // With the default stagger the fifth coin leaves 0.24 s after the first. The callbacks
        // hold plain pointers into the coin, so they are bound to its own lifetime.
        Engine::Tween::To(
            coin.GetLifetime(), [r] { return r->anchoredPosition; },
            [r](Engine::Vector2 v) { r->anchoredPosition = v; }, to, seconds)
            .SetDelay(stagger * static_cast<float>(i))
            .SetEase(Engine::Ease::InOutCubic)
            .OnComplete(coin.GetLifetime(), [c] { Engine::GameObject::Destroy(*c); });
    }
}

void ExplosionView::OnEnable() {
    if (!burst) return;
    Engine::Transform& t = burst->transform();
    // The scale runs on the transform and the fade on the sprite, so both targets are killed.
    // Alpha goes back to 1 because a finished fade leaves it at 0.
    Engine::Tween::KillTarget(&t);
    Engine::Tween::KillTarget(burst);
    t.localScale = {0.3f, 0.3f, 1};
    burst->color.a = 1;
    Engine::Tween::Scale(t, {1.3f, 1.3f, 1}, seconds).SetEase(Engine::Ease::OutCubic).SetLink(GetLifetime());
    Engine::SpriteRenderer* b = burst;
    // With seconds at 0.5 the bloom ends at 0.5 s, while the fade waits 0.2 s and ends at 0.7 s.
    // SetTarget lets the KillTarget above find this tween.
    Engine::Tween::To(
        GetLifetime(), [b] { return b->color.a; }, [b](float a) { b->color.a = a; }, 0.f, seconds)
        .SetDelay(seconds * 0.4f)
        .SetTarget(burst);
}

void WinCelebration::Update() {
    if (!popup) return;
    const bool shown = popup->Shown();
    // Runs on the change from hidden to shown. The won stars must be lit by that frame, as
    // Celebrate skips the others and is not called again.
    if (shown && !_shown) Celebrate();
    _shown = shown;
}

void WinCelebration::Celebrate() {
    // The won stars start small and pop to full size in turn.
    for (std::size_t i = 0; i < popup->stars.size(); ++i) {
        PopupStar* star = popup->stars[i];
        if (!star || !star->lit()) continue;
        Engine::Transform& t = star->transform();
        Engine::Tween::KillTarget(&t);
        t.localScale = {0, 0, 1};
        // The delay follows the star's index: by default 0.4 s, 0.9 s and 1.4 s. Until then scale
        // 0 keeps the star unseen.
        Engine::Tween::Scale(t, {1, 1, 1}, popSeconds)
            .SetDelay(firstStarAt + starSpacing * static_cast<float>(i))
            .SetEase(Engine::Ease::OutBack)
            .SetLink(GetLifetime());
    }
    if (!confetti) return;
    // The confetti falls from above the screen through it.
    auto* parent = confetti->transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    // Without a parent rect the height is 0 and the confetti does not move; with 960 it travels
    // from 960 down to -960.
    const float h = parentRect ? parentRect->GetWorldRect().height : 0;
    Engine::RectTransform* c = confetti;
    Engine::Tween::KillTarget(c);
    c->anchoredPosition = {0, h};
    Engine::Tween::To(
        GetLifetime(), [c] { return c->anchoredPosition; },
        [c](Engine::Vector2 v) { c->anchoredPosition = v; }, Engine::Vector2{0, -h}, confettiSeconds)
        .SetTarget(c);
}

void SwapPileUnderLostPopup::Update() {
    if (!popup || !deck || !deck->cardPool) return;
    const bool shown = popup->Shown();
    if (shown == _shown) return;
    _shown = shown;
    const CardPool& pool = *deck->cardPool;
    auto in = [](const std::vector<Card*>& list, const Card* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    if (shown) {
        // The pile: the swap card and the played cards still showing under it.
        _hidden.clear();
        if (deck->swapCard) _hidden.push_back(deck->swapCard);
        for (Card* c : pool.DespawnedCards)
            if (c != deck->swapCard) _hidden.push_back(c);
        // Cards already inactive are dropped before the hiding, so the way back does not wake a
        // card that was put away for another reason.
        std::erase_if(_hidden, [](Card* c) { return !c->gameObject().activeSelf(); });
        for (Card* c : _hidden) c->gameObject().SetActive(false);
        return;
    }
    // Only what is still on the pile comes back: a replay's new deal has put the cards away.
    for (Card* c : _hidden) {
        // The search compares pointers only, and a card is touched only once it is found in the
        // pool. The swap card must also still be among the active cards.
        const bool onPile = (c == deck->swapCard && in(pool.ActiveCards, c)) || in(pool.DespawnedCards, c);
        if (onPile && !c->gameObject().activeSelf()) c->gameObject().SetActive(true);
    }
    _hidden.clear();
}
