#pragma once
#include <map>
#include <string>

#include "core/card_data.h"

class CardSpineAnim;

// Shows a card's key and lock overlays: an overlay arrives ("In"), rests in a loop ("Idle") and
// opens when used ("Action"), in the skin of its colour. Looks only; KeyLockManager decides.
class CardKeyLockController {
public:
    static constexpr const char* red = "Red";
    static constexpr const char* green = "Green";
    static constexpr const char* blue = "Blue";
    static constexpr const char* inAnim = "In";
    static constexpr const char* outAnim = "Action";
    static constexpr const char* idleAnim = "Idle";
    static const std::map<KeyLockColor, std::string>& skinsDict();

    explicit CardKeyLockController(CardSpineAnim* cardAnimations) : _cardAnimations(cardAnimations) {}

    void PutKey(const CardData& data);
    void LockCard(const CardData& data);
    void UnlockVisualKey();
    void UnlockVisualLock();
    // Hides both overlays at once (a key card flying to the swap pile).
    void HideOverlays();

private:
    void Show(int part, KeyLockColor color);
    void Open(int part);

    CardSpineAnim* _cardAnimations;
};
