#pragma once
#include <cstdint>
#include <optional>

class Card;
class GameBoard;
class HeadlessGame;
class ScoresController;
class StorageCard;

// How one automatic game ended.
struct GameOutcome {
    bool won = false;
    bool finished = false;  // the level was won or lost (false: the player was left without a move)
    std::int32_t score = 0;
    std::int32_t stars = 0;
    std::int32_t stockLeft = 0;
    std::int32_t plays = 0, draws = 0, thaws = 0, stores = 0, takes = 0;
};

// The game's one automatic player: a reasonable player without paid boosters. It asks the board
// what a tap would do (the fits rule and the card rules), so special cards need nothing here:
// play a fitting card, the one that uncovers most (a key counting the locks it opens; a webbed
// card is refused by its rule, so webs are played around and waited out by draws); otherwise take the stored
// card back when it fits a card on the board; otherwise make a fitting tap that a card rule takes (a thaw,
// which draws too); otherwise park the swap card in an empty storage slot (that draws too, and keeps the
// card); otherwise draw. `peaks --autoplay` taps its decisions one by one on screen; `peaks-sim balance`
// plays whole headless games with it.
class AutoPlayer {
public:
    enum class Move { PlayCard, TakeStored, ThawCard, StoreSwap, Draw, None };
    struct Decision {
        Move move = Move::None;
        Card* card = nullptr;  // the card to tap for PlayCard and ThawCard
    };

    // Enough for any level of at most 50 cards and 52 swaps, with room for refused taps.
    static constexpr int MaxActions = 400;

    explicit AutoPlayer(HeadlessGame& game) : game_(game) {}

    // The next move on the board as it stands; `slot` may be null (no storage slot).
    static Decision Decide(const GameBoard& board, const StorageCard* slot);
    // The same for the headless game's scene.
    Decision Decide() const;
    // Deals `level` in a fresh Game scene and plays it to its end.
    GameOutcome Play(int level);

    // Cards that lose their last cover when `card` leaves the board.
    static int Uncovers(const Card& card);

private:
    bool Perform(const Decision& decision, GameOutcome& outcome);
    void Score(int level, GameOutcome& outcome, bool lastActionWasPlay) const;

    HeadlessGame& game_;
};
