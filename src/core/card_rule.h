#pragma once

class Card;
struct GameMove;

// What a rule makes of a tap on an open, tappable card.
struct TapVerdict {
    enum class Kind {
        Pass,    // the rule has no say: the board plays the card or calls the tap wrong
        Refuse,  // nothing happens; the board logs `logLine` when there is one
        Take,    // the rule carries the tap out itself (TakeTap); it is no play and no move
    };
    Kind kind = Kind::Pass;
    const char* logLine = nullptr;

    static TapVerdict Pass() { return {}; }
    static TapVerdict Refuse(const char* why = nullptr) { return {Kind::Refuse, why}; }
    static TapVerdict Take() { return {Kind::Take, nullptr}; }
};

// How a card came to lie open on the board, told once its own animation has ended.
enum class CardShown {
    Uncovered,  // the play over it left: it has turned over
    Dealt,      // it landed face up in a deal
    Placed,     // put in place at once when a deal was cut short
    Restored,   // rebuilt face up from a saved level
};

// One special card's say in the referee's decisions: frozen cards, keys and locks, webs, goals.
// A rule lives in special/ as a component and is registered with the board by the scene
// builder; the board asks its rules in registration order and each answers only for its own
// cards. Every question has the answer of an ordinary card by default.
class ICardRule {
public:
    virtual ~ICardRule() = default;

    // False: the card ignores taps and counts as no move (a padlock). The card's own tap
    // filter, the referee, the level-end check, the hint and the automatic player ask here.
    virtual bool MayTap(const Card& /*card*/) const { return true; }
    // A tap on a card that may be tapped; `fits` is the rank rule against the swap card.
    virtual TapVerdict JudgeTap(const Card& /*card*/, bool /*fits*/) const { return TapVerdict::Pass(); }
    // Carries out a tap the rule judged Take. The board has raised its tap events already.
    virtual void TakeTap(Card& /*card*/) {}

    // The card is being played onto the swap pile; the rule may note in the move what an undo
    // needs. Called before the play is saved.
    virtual void OnPlayed(Card& /*card*/, GameMove& /*move*/) {}
    // The bomb removed the card from the board; called before the level-end check.
    virtual void OnBombed(Card& /*card*/) {}
    // A play was taken back and its card is on the board again.
    virtual void OnUndone(const GameMove& /*move*/) {}

    // A card lies open on the board: a rule shows its overlay (the ice forms).
    virtual void OnCardShown(Card& /*card*/, CardShown /*how*/) {}

    // The level is won although cards remain (a goal met).
    virtual bool WinsLevel() const { return false; }
    // The level is not lost although no move is left.
    virtual bool HoldsLevelOpen() const { return false; }
};
