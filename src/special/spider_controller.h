#pragma once
#include <cstdint>
#include <vector>

#include "core/board_ports.h"
#include "core/card_rule.h"
#include "core/locked_card_data.h"
#include "core/spider_data.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/tween.h"

class Boost;
class Card;
class ContinuePlaying;
class GameBoard;
class SpiderVisual;
class SwapDeck;

// Spider webs on boss levels. When the level has been dealt (or resumed) the spider spins its
// opening webs over open cards, and then every `lockFrequency` counted moves a few more; a
// webbed card ignores taps and shows the moves it stays caught. Plays, draws and bombs count
// the webs down, undos count them up, and an undo back past a web's spinning tears it. The
// spider always leaves `minCards` open, free cards. After every round the level-end check runs,
// so webbing the last fitting cards with an empty stock ends the level.
class SpiderController : public Engine::Component, public ICardRule, public ISpiderBoss {
public:
    static constexpr float SpiderwebDelay = 0.7f;

    Engine::Event<> OnBossLevelStarted;  // the opening webs are spun

    // Designer-set.
    SpiderData spiderData;
    GameBoard* gameBoard = nullptr;
    SwapDeck* deck = nullptr;
    Boost* undoController = nullptr;  // every take-back counts the webs up
    ContinuePlaying* continuePlaying = nullptr;
    SpiderVisual* visual = nullptr;

    std::uint8_t turnsCount = 0;
    Card* lastClickedCard = nullptr;
    std::vector<LockedCardData> lockedCards;

    // The level about to be played is a boss level (the hints stay quiet there).
    bool IsBossLevel() const override;
    // While the spider's opening or a round is under way no input reaches the level.
    bool HoldsInput() const override { return _opening || _isAnimating; }

    // A bombed card leaves its web and the others count down.
    void OnBombed(Card& card) override;
    void UndoUsed();

    // Spins up to `amount` webs; false when too few candidates were left to spin any.
    bool PutSpiderWeb(int amount);
    std::vector<Card*> GetOpenCards() const;
    void UpdateCardsAfterMove(Card& card);
    void UpdateCardsAfterMove(int step);
    void ResetSpider();
    // Tears every web at once (a continue after a loss).
    void FreeAllWebs();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Opening();
    void TryPutSpiderWeb();
    void Round();
    void RoundDone();
    void Web(Card& card);
    void Tear(Card& card);
    void LevelEnded();
    bool BossLevelNow() const;

    bool _isAnimating = false;
    bool _opening = false;
    Engine::Tween _pending;  // the round's spinning, SpiderwebDelay after the move
};
