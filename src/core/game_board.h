#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/card_rule.h"
#include "core/game_move.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/sequence.h"

class Card;
class GameManager;
class LevelLoader;
class SwapDeck;
struct LevelDefinition;
namespace Engine {
class Transform;
}

enum class GameOverType : std::int32_t { LastSwap = 0, Card = 1 };

// The referee of a level: decides whether a tap plays, is taken by a special card's rule (a
// thaw) or is wrong, carries out the play, checks after every change whether the level is won,
// lost or goes on, and deals levels. What special cards add is asked of the registered rules.
class GameBoard : public Engine::Component {
public:
    GameBoard();
    ~GameBoard() override;

    Engine::Event<> OnLevelCompletedStart;
    Engine::Event<> OnLevelCompleted;
    Engine::Event<> OnLevelStateChange;
    Engine::Event<> OnCardClicked;
    Engine::Event<> OnLevelLoaded;
    Engine::Event<> OnLevelLoadStarted;
    Engine::Event<> OnSaveLoaded;
    Engine::Event<GameOverType> OnLevelLost;
    Engine::Event<Card&> OnCardClickStarted;  // never raised; listeners may subscribe
    Engine::Event<Card&> OnCorrectCardClicked;
    Engine::Event<Card&> OnWrongCardClicked;

    // Designer-set references and values.
    SwapDeck* deck = nullptr;
    LevelLoader* levelLoader = nullptr;
    GameManager* gameManager = nullptr;
    // The undo button's "a move was taken back" (unset: no undo in the scene).
    Engine::Event<const GameMove&>* undoCompleted = nullptr;

    // Registered by the scene builder before the scene wakes; asked in this order.
    void AddRule(ICardRule& rule) { _rules.push_back(&rule); }
    const std::vector<ICardRule*>& Rules() const { return _rules; }

    // Board cards still in play plus the swap card.
    int ActiveCardsAmount() const;
    // Board cards still in play (the swap card, wherever it came from, is none).
    int BoardCardsLeft() const;

    // A tap that reached the board; the move when it played the card, else null.
    std::optional<GameMove> CardClicked(Card& clickedCard);

    // Whether every rule lets the card be tapped (the card's own tap filter asks too).
    bool RulesAllowTap(const Card& card) const;
    // Whether a tap may put the card onto the current swap card (RankRule::Fits).
    bool Fits(const Card& card) const;
    // What the rules make of a tap on the card that fits (or not): the first verdict that is
    // not Pass.
    TapVerdict JudgeTap(const Card& card, bool fits) const;
    // The bomb removed the card: the rules hear of it before the level-end check.
    void CardBombed(Card& card);
    // A card lies open on the board: the rules show what they add to it.
    void CardShown(Card& card, ::CardShown how);

    static bool IsMoveValid(const Card& clickedCard, const Card& cardToMatch);
    static bool IsMoveValid(std::int32_t clickedNumber, std::int32_t cardToMatchNumber);
    // The card's lean toward the swap pile, in degrees.
    static float GetCardsAngle(Engine::Vector3 card1, Engine::Vector3 card2);

    // The end-of-level check after a change: false when the level was won or lost.
    bool CanContinuePlaying();
    Card* GetHintCard() const;
    Engine::Transform* GetHintTransform() const;

    void LoadNewLevel(const LevelDefinition& levelDefinition);
    // Rebuilds the board from a level snapshot (anything with activeCards, despawnedCards,
    // swapCard and swapsRemaining); false when that failed and the board was emptied.
    template <typename LevelState>
    bool LoadFromSave(const LevelState& levelState) {
        return AfterRestore(RestoreBoard(levelState.activeCards, levelState.despawnedCards,
                                         levelState.swapCard, levelState.swapsRemaining));
    }

    // True while a deal sequence plays.
    bool IsDealing() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool IsGameOver() const;
    bool RulesWinLevel() const;
    bool RulesHoldLevelOpen() const;
    void LevelCompleted();
    void TakeTap(ICardRule& rule, Card& card);
    GameMove PlayCard(Card& card);
    TapVerdict JudgeTap(const Card& card, bool fits, ICardRule** judge) const;  // judge: who said it
    void OnLastCardSwapped();
    void OnOrientationChange();
    Engine::Routine WatchSequence(Engine::Sequence sequence);
    void RepositionDeal();
    bool RestoreBoard(const std::vector<CardData>& activeCards, const std::vector<CardData>& despawnedCards,
                      CardStats swapCard, std::int32_t swapsRemaining);
    bool AfterRestore(bool restored);

    std::vector<ICardRule*> _rules;
    Engine::RoutineHandle _watcher;
};
