/*
 * Builds small levels from chained card specs and plays them in a headless game, one checked step
 * at a time. The harness puts itself in as the undo history of each scene built, so moves land in
 * its own list and then go on to the scene's history. A test calls Start to deal a level; taps,
 * draws and stores then go to the game and are followed by CheckCards, and in the plain forms by
 * Settle. A broken step throws, which stops the test where it went wrong.
 */
#include "support/game_harness.h"

#include <algorithm>
#include <stdexcept>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/level_list.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "support/card_conservation.h"

namespace Harness {

// Without At, cards fall into rows of eight, 1.75 apart across and 1.1 apart upwards, so different
// ids never share a place. Id 10 is column 2 of row 1: x = -6 + 3.5 = -2.5 and y = -1.65 + 1.1 =
// -0.55.
CardSpec::CardSpec(std::int32_t id) {
    data.cardID = id;
    data.position = {-6.f + 1.75f * static_cast<float>(id % 8), -1.65f + 1.1f * static_cast<float>(id / 8),
                     0};
}

CardSpec& CardSpec::At(float x, float y) {
    data.position = {x, y, 0};
    return *this;
}

CardSpec& CardSpec::Open() {
    data.isCardOpen = true;
    return *this;
}

// Replaces the whole list, so a second call drops the ids of the first.
CardSpec& CardSpec::Covers(std::initializer_list<std::int32_t> ids) {
    data.bottomCardsIdList.assign(ids);
    return *this;
}

// The value counts only on an active card (Describe calls an inactive one blank), so both are set
// together.
CardSpec& CardSpec::Value(Suit suit, std::int32_t number) {
    data.isCardActive = true;
    data.cardStats = {suit, number};
    return *this;
}

CardSpec& CardSpec::Frozen() {
    data.isFrozen = true;
    return *this;
}

CardSpec& CardSpec::Padlock(KeyLockColor color) {
    data.lockStatus = CardLockStatus::Lock;
    data.keyLockColor = color;
    return *this;
}

LevelSpec::operator LevelDefinition() const {
    LevelDefinition level;
    level.cards = cards;
    level.swapsRemaining = swaps;
    level.startSwapCard = startSwapCard;
    level.difficulty = difficulty;
    return level;
}

GameHarness::GameHarness(std::vector<LevelDefinition> levels) : GameHarness(std::move(levels), Options{}) {}

GameHarness::GameHarness(std::vector<LevelDefinition> levels, Options options) : _options(options) {
    HeadlessGame::Options o;
    o.levels = std::move(levels);
    o.seed = options.seed;
    o.playerRecord = true;
    o.onSceneBuilt = [this](GameSceneObjects& scene) {
        // Moves still reach the scene's own undo history; the harness keeps its copy.
        _history = scene.gameManager->undoController;
        // The scene's own history has to be read before this line replaces it; in the other order
        // AddMove would forward to itself without end.
        scene.gameManager->undoController = this;
        scene.deck->undoController = this;
        scene.storage->undoController = this;
        if (_options.onSceneBuilt) _options.onSceneBuilt(scene);
    };
    _game = std::make_unique<HeadlessGame>(std::move(o));
    record().playerData.progressData.unlockedLevel = _options.highestUnlockedLevel;
}

GameHarness::~GameHarness() = default;

SaveController& GameHarness::record() const {
    return *_game->saveController();
}

int GameHarness::saves() const {
    return record().writes();
}

// Does nothing while there is no scene, so it can be called at any time.
void GameHarness::CheckCards() const {
    if (!_game->HasScene()) return;
    if (auto fault = CardConservationFault(*scene().cardPool, *scene().deck, scene().storage))
        throw std::logic_error("cards not conserved: " + *fault);
}

// An unknown level throws before the recorded moves are dropped. Clearing after StartLevel leaves
// in moves() only what is recorded from Settle onwards.
void GameHarness::Start(int level, std::optional<float> difficulty) {
    if (!_game->StartLevel(level, difficulty)) throw std::out_of_range("no level " + std::to_string(level));
    _moves.clear();
    Settle();
}

Card& GameHarness::Board(std::int32_t cardID) const {
    Card* card = _game->BoardCard(cardID);
    if (!card) throw std::runtime_error("no card " + std::to_string(cardID) + " on the board");
    return *card;
}

Card& GameHarness::Swap() const {
    Card* swap = scene().deck->swapCard;
    if (!swap) throw std::runtime_error("no swap card");
    return *swap;
}

int GameHarness::Stock() const {
    return scene().deck->swapsRemaining;
}

// The check comes straight after the tap, while cards may still be moving, and so covers states
// that a check after settling would miss.
void GameHarness::TapOnly(std::int32_t cardID) {
    _game->TapCard(Board(cardID));
    CheckCards();
}

void GameHarness::Tap(std::int32_t cardID) {
    TapOnly(cardID);
    Settle();
}

void GameHarness::DrawOnly() {
    _game->TapStock();
    CheckCards();
}

void GameHarness::Draw() {
    DrawOnly();
    Settle();
}

void GameHarness::Store() {
    _game->TapStorage();
    CheckCards();
    Settle();
}

// The 30 s limit turns a game that never comes to rest into a failure instead of an endless run.
void GameHarness::Settle() {
    if (!_game->RunUntilSettled(30)) throw std::runtime_error("the game did not settle within 30 s");
    CheckCards();
}

bool GameHarness::Played(const std::string& sound) const {
    return std::find(Sounds().begin(), Sounds().end(), sound) != Sounds().end();
}

std::string BoardFixtureLevelsPath() {
    return std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json";
}

std::vector<LevelDefinition> BoardFixtureLevels() {
    return LoadLevelList(BoardFixtureLevelsPath());
}

std::string Describe(const Card& card) {
    const CardData& d = card.GetCardData();
    if (!d.isCardActive) return "blank card " + std::to_string(d.cardID);
    // Indexed by the numeric value of Suit, so the order must match the enum's.
    static const char* suits[] = {"Spades", "Hearts", "Diamonds", "Clubs", "Joker"};
    return std::to_string(d.CardNumber()) + " " + suits[static_cast<int>(d.Suit())] + " (card " +
           std::to_string(d.cardID) + ")";
}

}  // namespace Harness
