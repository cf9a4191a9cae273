#pragma once
#include "core/card_rule.h"
#include "platform/engine/component.h"

class GameBoard;
class IceLook;

// Frozen cards. A fitting tap thaws the card instead of playing it: the ice flies off, the card
// stays on the board, open and no longer frozen, and the stock deals its next card (one swap
// used). A frozen card that does not fit refuses the tap with a log line only. A thaw is no
// move: it scores nothing and is not taken back (the draw it causes is the stock's own move).
class FrozenCardRule : public Engine::Component, public ICardRule {
public:
    static constexpr const char* NoFitLine = "Move invalid: frozen card";

    // Designer-set.
    GameBoard* gameBoard = nullptr;
    IceLook* look = nullptr;  // unset: the thaw is not shown and completes at once

    TapVerdict JudgeTap(const Card& card, bool fits) const override;
    void TakeTap(Card& card) override;
    // The ice forms on an open frozen card.
    void OnCardShown(Card& card, CardShown how) override;

private:
    void Thawed(Card& card, bool stockHadCards);
};
