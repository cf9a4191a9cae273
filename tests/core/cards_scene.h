/*
 * Wires a board, card pool, deck, storage slot and game manager together in a live engine world
 * and offers calls to lay out cards on it. The constructor seeds the random service, builds and
 * wires the objects, runs one frame and sets the state to Playing, so a test starts from a scene
 * that is ready. Tests then put down cards with Place, link them with Cover and set the swap card
 * and stock with Deal. What happens next can be read from the recorded moves, the event names and
 * the tally of card values.
 */
#pragma once
// A small game scene for the card, supply, stock and storage tests: the real components wired
// as the game's scene wires them, without a level definition, so a test lays out exactly the
// cards it needs.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/card_spine_anim.h"
#include "core/deck_object.h"
#include "core/deck_visual.h"
#include "core/difficulty_controller.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/move_history.h"
#include "core/sprite_layers.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/preferences_store.h"
#include "platform/services/random_service.h"
#include "special/card_rules.h"

namespace cards_test {

// Records moves as the undo button's controller would receive them.
struct RecordedMoves : IMoveHistory {
    // Holds the moves added since the last ClearMoves, oldest first.
    std::vector<GameMove> moves;
    void AddMove(const GameMove& move) override { moves.push_back(move); }
    void ClearMoves() override { moves.clear(); }
};

// Four suits of thirteen numbers give 52 values, ace as 1 to king as 13; jokers are left out.
inline std::vector<CardStats> AllValues() {
    std::vector<CardStats> all;
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        for (int n = 1; n <= 13; ++n) all.push_back({s, n});
    return all;
}

// Compares the suit first and the number only within a suit, so two lists of the same values sort
// to the same sequence whatever order they were gathered in.
inline bool ByValue(const CardStats& a, const CardStats& b) {
    return std::pair(a.suit, a.cardNumber) < std::pair(b.suit, b.cardNumber);
}

inline std::vector<CardStats> SortedValues(std::vector<CardStats> v) {
    std::sort(v.begin(), v.end(), ByValue);
    return v;
}

class CardsScene {
public:
    // How many back sprites the deck gets. The stock passed to Deal is a separate number.
    static constexpr int DeckBacks = 10;

    struct Options {
        bool storageUnlocked = false;
        std::int32_t unlockedLevel = 1000;
        std::uint64_t seed = 11;
    };
    // Delegates instead of using a default argument, because the member initializers of a nested
    // struct cannot be used in one until the enclosing class is complete.
    CardsScene() : CardsScene(Options{}) {}
    explicit CardsScene(Options o) : options(o) {
        const bool storageUnlocked = o.storageUnlocked;
        const std::uint64_t seed = o.seed;
        Orvane::Services::RandomService::Current().Seed(seed);
        // Stored before Build and the first frame, so the slot can already find the key when it
        // wakes up.
        if (storageUnlocked) prefs.store().SetInt(StorageCard::storageCardKey, 1);
        SpriteLayers::AddGameLayers();
        Build();
        run.Frame();  // Start: the pool is built, the deck and the slot lay themselves out
        // No level flow runs here to change the state, so it is set by hand, after the Start frame
        // so that nothing in that frame can replace it.
        GameManager::WriteGameStateDirect(GameState::Playing);
    }
    // Members are destroyed in reverse order: the runner goes before the world it refers to, and
    // the preferences and the log outlast both.
    Orvane::Services::ScopedPlayerPrefs prefs;
    Orvane::Services::LogCapture log;
    Engine::World world;
    Engine::HeadlessRunner run{world};
    RecordedMoves undo;

    // Filled in by Build and not owned here.
    GameBoard* board = nullptr;
    GameManager* gm = nullptr;
    CardPool* pool = nullptr;
    CardSkinSetter* skins = nullptr;
    SwapDeck* deck = nullptr;
    DeckVisual* visual = nullptr;
    StorageCard* storage = nullptr;
    Engine::Button* storageButton = nullptr;
    Engine::TapTarget* stockTap = nullptr;
    Options options;

    DifficultyController& difficulty() { return *gm->GetDifficultyController(); }

    // A board card from a record (local position), with its value when given.
    Card& Place(int id, bool open, std::optional<CardStats> value = std::nullopt) {
        // The ID also sets the place in the row: card 2 lies at x 3.5 and card 10 at 17.5, so
        // distinct IDs keep cards apart.
        Card* card = pool->SpawnEmptyCard({0, 0, 0});
        CardData d;
        d.cardID = id;
        d.isCardOpen = open;
        d.position = {id * 1.75f, 0, 0};
        card->SetCardData(d);
        card->transform().localPosition = d.position;
        // Comes after SetCardData, which hands over a record without a value. With no value given
        // the card stays blank, as a closed card waiting to be revealed.
        if (value) pool->SetEmptyCard(*card, *value);
        return *card;
    }
    // Links the pair in both directions, and also writes the lower card's ID into the upper card's
    // record. Both cards need their IDs by then, so call it after Place.
    static void Cover(Card& top, Card& bottom) {
        top.bottomCards.push_back(&bottom);
        bottom.topCards.push_back(&top);
        top.GetCardData().bottomCardsIdList.push_back(bottom.GetCardData().cardID);
    }
    // The first swap card and the stock, as a fresh deal leaves them.
    Card& Deal(CardStats swapValue, int stock) {
        // The stock count does not include the swap card: a stock of 5 means the swap card plus
        // five draws. The card is moved to its place directly, so no frame has to run first.
        Card* swap = pool->SpawnCard(swapValue, deck->SwapPosition());
        swap->OpenCard(false);
        deck->SetNewSwapCard(*swap);
        swap->transform().SetPosition(deck->SwapCardPosition());
        deck->UpdateSwapsNumber(stock);
        return *swap;
    }

    // The values in the supply, on cards in play and on played cards, sorted: the 52 values
    // exactly once when nothing is lost or doubled.
    std::vector<CardStats> ValuesEverywhere() const {
        std::vector<CardStats> all = pool->InactiveCardsStats;
        std::vector<const Card*> seen;
        for (const auto* list : {&pool->ActiveCards, &pool->DespawnedCards})
            for (const Card* c : *list) {
                // A card found in both lists counts once, otherwise its value would look doubled.
                if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
                seen.push_back(c);
                // Blank cards have no value yet and jokers are not among the 52, so neither is
                // added.
                if (c->GetCardData().isCardActive && c->GetCardData().Suit() != Suit::Joker)
                    all.push_back(c->GetCardData().cardStats);
            }
        return SortedValues(std::move(all));
    }

    // Event names in the order they fired, added by the subscriptions in Build; a swap start also
    // carries the number of its type.
    std::vector<std::string> events;

private:
    void Build() {
        Engine::GameObject& root = Engine::GameObject::Create("game");
        root.SetActive(false);  // wire first, wake up together, as the scene builder does
        board = &root.AddComponent<GameBoard>();
        // Frozen cards and padlocks are card rules, registered as the scene builder does.
        AddCardRules(*board);
        pool = &Engine::GameObject::Create("pool", &root.transform()).AddComponent<CardPool>();
        skins = &pool->gameObject().AddComponent<CardSkinSetter>();
        pool->skinSetter = skins;

        deck = &MakeDeckObject(&root.transform(), DeckBacks);
        // Deck and slot sit left and right on a line at y -6, clear of the row at y 0 that Place
        // uses.
        deck->transform().localPosition = {-3, -6, 0};
        visual = deck->deckVisual;
        stockTap = deck->gameObject().GetComponent<Engine::TapTarget>();
        Engine::GameObject& slotObj = Engine::GameObject::Create("storage", &root.transform());
        slotObj.transform().localPosition = {3, -6, 0};
        storage = &slotObj.AddComponent<StorageCard>();
        storageButton =
            &Engine::GameObject::Create("slotButton", &slotObj.transform()).AddComponent<Engine::Button>();

        // The components point at each other, so the links are set only once all of them exist.
        gm = &root.AddComponent<GameManager>();
        gm->gameBoard = board;
        gm->cardPool = pool;
        gm->storageCard = storage;
        // Manager, deck and slot share one recorder, which keeps their moves in a single sequence.
        gm->undoController = &undo;
        board->deck = deck;
        board->gameManager = gm;
        pool->swapDeck = deck;
        deck->cardPool = pool;
        deck->gameManager = gm;
        deck->deckVisual = visual;
        deck->storageCard = storage;
        deck->undoController = &undo;
        storage->gameManager = gm;
        storage->gameBoard = board;
        storage->undoController = &undo;
        storage->storageButton = storageButton;
        storage->unlockedLevel = options.unlockedLevel;

        // Subscribed before the root is activated, so events raised during wake-up or the first
        // frame are recorded too.
        deck->OnCardSwapStarted.Subscribe([this](SwapDeck::SwapType t) {
            events.push_back("OnCardSwapStarted " + std::to_string(static_cast<int>(t)));
        });
        deck->OnCardSwapComplete.Subscribe([this] { events.push_back("OnCardSwapComplete"); });
        deck->OnCardSwapAnimComplete.Subscribe([this] { events.push_back("OnCardSwapAnimComplete"); });
        deck->OnLastCardSwapped.Subscribe([this] { events.push_back("OnLastCardSwapped"); });
        storage->OnCardPlaced.Subscribe([this] { events.push_back("OnCardPlaced"); });
        storage->OnCardTaken.Subscribe([this] { events.push_back("OnCardTaken"); });
        root.SetActive(true);
    }
};

}  // namespace cards_test
