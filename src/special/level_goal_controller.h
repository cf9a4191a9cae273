#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "core/card_rule.h"
#include "core/level_goal.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Card;
class GameBoard;
class GoalGift;
class LevelGoalUI;
namespace Engine {
class Transform;
}

// A level's goal: collect cards of one rank, or free the gifts hidden under pairs of cards.
// A card counts when it leaves the board, played or bombed (a thaw is no such move), once per
// attempt; a take-back that returns it takes its count back. The goal wins the level when the
// count reaches its target, and only once; until then it never holds the level open.
class LevelGoalController : public Engine::Component, public ICardRule {
public:
    // Designer-set.
    GameBoard* gameBoard = nullptr;
    LevelGoalData goalData;
    LevelGoalUI* goalUI = nullptr;
    Engine::Transform* giftTarget = nullptr;  // the counter's icon, where gifts fly
    Engine::Vector2 offsetRndBounds{-1.5f, 1.5f};
    Engine::Vector2 offsetCurve{0, 2};

    bool hasGoal = false;
    std::int32_t count = 0;
    std::vector<GoalGift*> spawnedGifts;

    const LevelGoal* currentGoal() const { return hasGoal ? &_currentGoal : nullptr; }
    // The goal is met: the count reached or passed its target.
    bool GoalCompleted() const;
    // What the counter shows: cards still to collect, or gifts still on the board.
    int Left() const;

    void OnPlayed(Card& card, GameMove& move) override;
    void OnBombed(Card& card) override;
    void OnUndone(const GameMove& move) override;
    bool WinsLevel() const override { return GoalCompleted() && !_won; }

    void ResetGoal();
    void SetupGoal();

protected:
    void Start() override;

private:
    void CardLeft(const CardData& card);
    void CardBack(const CardData& card);
    void SpawnGifts();
    void RebuildFromBoard();
    GoalGift& MakeGift();
    void Refresh();

    LevelGoal _currentGoal;
    std::set<std::int32_t> _counted;  // card ids counted this attempt
    std::vector<GoalGift*> _giftPool;
    bool _won = false;
};
