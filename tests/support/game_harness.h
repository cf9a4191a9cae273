#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/board_ports.h"
#include "core/card_data.h"
#include "core/game_move.h"
#include "core/level_definition.h"
#include "core/move_history.h"
#include "scenes/headless_game.h"

class Card;
class SaveController;

namespace Harness {

// One card of a fixture level, written the way a designer fills the record.
struct CardSpec {
    CardData data;
    explicit CardSpec(std::int32_t id);
    CardSpec& At(float x, float y);
    CardSpec& Open();
    CardSpec& Covers(std::initializer_list<std::int32_t> ids);
    CardSpec& Value(Suit suit, std::int32_t number);
    CardSpec& Frozen();
    CardSpec& Padlock(KeyLockColor color = KeyLockColor::Red);
    operator CardData() const { return data; }
};

struct LevelSpec {
    std::vector<CardData> cards;
    std::int16_t swaps = 0;
    CardStats startSwapCard{};
    float difficulty = 0;
    operator LevelDefinition() const;
};

// The real Game scene on the headless backend with the real player record (in memory) and a
// recording stand-in for the undo history (moves recorded). After every step it checks that
// the 52 values are all there, each once.
class GameHarness : public IMoveHistory {
public:
    struct Options {
        std::uint64_t seed = 1;
        int highestUnlockedLevel = 0;
        // Runs on every newly built Game scene before it wakes, after the harness's own wiring.
        std::function<void(const GameSceneObjects&)> onSceneBuilt;
    };
    explicit GameHarness(std::vector<LevelDefinition> levels);
    GameHarness(std::vector<LevelDefinition> levels, Options options);
    ~GameHarness() override;

    HeadlessGame& game() { return *_game; }
    const GameSceneObjects& scene() const { return _game->scene(); }

    // Deals the level and runs until the deal has completed and the game has settled.
    void Start(int level = 0, std::optional<float> difficulty = {});
    // A card in play on the board (not the swap card); throws when there is none.
    Card& Board(std::int32_t cardID) const;
    bool OnBoard(std::int32_t cardID) const { return _game->BoardCard(cardID) != nullptr; }
    Card& Swap() const;
    int Stock() const;

    // Taps through the input system; the plain forms then run until the game settles.
    void Tap(std::int32_t cardID);
    void TapOnly(std::int32_t cardID);
    void Draw();
    void DrawOnly();
    void Store();
    void Settle();

    std::vector<std::string> Events() { return _game->TakeEvents(); }
    std::vector<std::string> Log() { return _game->TakeLog(); }
    const std::vector<std::string>& Sounds() const { return _game->sounds(); }
    bool Played(const std::string& sound) const;
    const std::vector<GameMove>& moves() const { return _moves; }
    // Record writes since the harness was built.
    int saves() const;
    SaveController& record() const;
    // Throws when a value is missing or doubled, or a card is listed twice.
    void CheckCards() const;

    // IMoveHistory
    void AddMove(const GameMove& move) override {
        _moves.push_back(move);
        if (_history) _history->AddMove(move);
    }
    void ClearMoves() override {
        _moves.clear();
        if (_history) _history->ClearMoves();
    }

private:
    Options _options;
    std::vector<GameMove> _moves;
    IMoveHistory* _history = nullptr;  // the scene's undo controller
    std::unique_ptr<HeadlessGame> _game;
};

// The board tests' own copy of the first five levels (a 10-card peak, 19-card twin peaks, the
// 28-card three peaks, its frozen variant and one with fixed values), kept apart from the
// shipped pack so that content changes do not move the tests.
std::string BoardFixtureLevelsPath();
std::vector<LevelDefinition> BoardFixtureLevels();

// A card's value as "7 Hearts" style text, for failure messages.
std::string Describe(const Card& card);

}  // namespace Harness
