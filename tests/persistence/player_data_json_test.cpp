/*
 * Turns player records into JSON and back, and checks both directions. Most round trips compare
 * texts: a record is written, read and written again, and the two texts must match, which covers
 * every written member at once. Texts that cannot be read must raise JsonRecordError naming the
 * cause, while numbers that are readable but out of range are pulled back into it.
 * SaveController's loading is run once on a bad record, to show what the game does with such an
 * error.
 */
#include "persistence/player_data_json.h"

#include <gtest/gtest.h>

#include <functional>

#include "persistence/save_controller.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"

namespace {

// Spelled out by hand so that a changed name, order or default shows up as a difference. The
// closing "Coins" repeats slot 0 of the items.
constexpr const char* NewPlayerRecord =
    R"({"playerFBName":null,"playerFBId":null,"saveData":{"levelID":0,"combo":0,"score":0,"swapsRemaining":0,)"
    R"("activeCards":[],"despawnedCards":[],"storageCardData":null,"swapCard":{"suit":0,"cardNumber":0},)"
    R"("extraLuck":false,"doubleCoins":false,"comboShield":false},"savedLevel":-1,)"
    R"("progressData":{"unlockedLevel":0,"stars":{}},"storage":{"items":[0,0,0,0,0,0]},"playerSaveType":0,)"
    R"("usingFirebase":false,"playerAppleFirebaseId":null,"firebaseID":null,"timestamp":0,"Coins":0})";

// Builds an open card whose position and rotation are exact in binary, so they can be compared
// with == after a round trip. A number of 0 gives an inactive card.
CardData Card(std::int32_t id, Suit suit, std::int32_t number) {
    CardData c;
    c.cardID = id;
    c.isCardOpen = true;
    c.position = {1.5f, -2.25f, 0.f};
    c.rotation = -7.5f;
    c.bottomCardsIdList = {id + 1, id + 2};
    c.isCardActive = number != 0;
    c.cardStats = {suit, number};
    return c;
}

TEST(PlayerRecordTest, NewPlayerIsWrittenByteForByte) {
    EXPECT_EQ(SerializePlayerData(PlayerData::NewPlayer()), NewPlayerRecord);
    // and reads back into the same record
    EXPECT_EQ(SerializePlayerData(DeserializePlayerData(NewPlayerRecord)), NewPlayerRecord);
}

TEST(PlayerRecordTest, FullRecordRoundTripsWithLevelInProgress) {
    PlayerData d = PlayerData::NewPlayer();
    d.playerFBName = "Ann";
    d.playerFBId = "";  // set but empty stays text
    d.savedLevel = 3;
    d.saveData.levelID = 3;
    d.saveData.combo = 2;
    d.saveData.score = 1400;
    d.saveData.swapsRemaining = 17;
    d.saveData.activeCards = {Card(4, Suit::Hearts, 7), Card(9, Suit::Spades, 0)};
    d.saveData.activeCards[1].isFrozen = true;
    d.saveData.activeCards[1].lockStatus = CardLockStatus::Lock;
    d.saveData.activeCards[1].keyLockColor = KeyLockColor::Blue;
    d.saveData.activeCards[0].isLocked = true;  // run-time flags are not written
    d.saveData.activeCards[0].isInStorage = true;
    d.saveData.despawnedCards = {Card(1, Suit::Clubs, 13)};
    d.saveData.storageCardData = Card(2, Suit::Diamonds, 1);
    d.saveData.swapCard = {Suit::Hearts, 7};
    d.saveData.doubleCoins = true;
    // Level 2 is completed before level 0, so an output sorted by level would fail the check on
    // "stars" below.
    d.progressData.LevelCompleted(2, 3);
    d.progressData.LevelCompleted(0, 1);
    d.storage.Set(ItemType::Coins, 250);
    d.storage.Set(ItemType::Bomb, 2);
    d.playerSaveType = PlayerSaveType::Apple;
    d.usingFirebase = true;
    // Larger than 32 bits can hold, so a narrower type anywhere on the way would show.
    d.timestamp = 1767225600123LL;

    const std::string text = SerializePlayerData(d);
    EXPECT_EQ(text.find("isLocked"), std::string::npos);
    EXPECT_EQ(text.find("isInStorage"), std::string::npos);
    EXPECT_NE(text.find(R"("stars":{"2":3,"0":1})"), std::string::npos);  // first-completion order
    EXPECT_NE(text.find(R"("timestamp":1767225600123,"Coins":250})"), std::string::npos);

    PlayerData back = DeserializePlayerData(text);
    // Equal texts cover what is written. The run-time flags are not in the text, so they are
    // checked on the record itself.
    EXPECT_EQ(SerializePlayerData(back), text);
    EXPECT_FALSE(back.saveData.activeCards[0].isLocked);
    EXPECT_FALSE(back.saveData.activeCards[0].isInStorage);
    EXPECT_EQ(back.saveData.activeCards[0].position.y, -2.25f);
    // An empty text and a missing one must stay apart: "" comes back as a set value, null as
    // nullopt.
    EXPECT_EQ(back.playerFBId, std::optional<std::string>(""));
    EXPECT_EQ(back.playerAppleFirebaseId, std::nullopt);
    ASSERT_TRUE(back.saveData.storageCardData.has_value());
    EXPECT_EQ(back.saveData.storageCardData->cardStats, (CardStats{Suit::Diamonds, 1}));
}

// The record is written piece by piece, keeping the texts of cards that did not change: after
// every kind of change the text is still the whole record's.
TEST(PlayerRecordTest, RecordAfterEachChangeIsTheWholeRecordsText) {
    // The changes below add up: each works on the record the earlier ones left, so an index means
    // the card standing there at that moment. After the play, index 0 is card 9 and index 1 is
    // card 5.
    PlayerData d = PlayerData::NewPlayer();
    d.saveData.activeCards = {Card(4, Suit::Hearts, 7), Card(9, Suit::Spades, 2), Card(5, Suit::Clubs, 3)};
    // Zero here, so that the later change to -0.f alters the sign alone. A comparison with ==
    // would miss it and keep the old text.
    d.saveData.activeCards[2].rotation = 0.f;
    const std::function<void(SaveData&)> changes[] = {
        [](SaveData&) {},
        [](SaveData& s) {  // a play: a card leaves the board, the one below opens
            // Copied before the erase, which moves the other cards down one place.
            s.despawnedCards.push_back(s.activeCards[0]);
            s.activeCards.erase(s.activeCards.begin());
            s.activeCards[0].isCardOpen = false;
        },
        [](SaveData& s) { s.activeCards[1].rotation = -0.f; },  // equal to 0, written "-0.0"
        [](SaveData& s) { s.activeCards[1].position.y = 0.1f; },
        [](SaveData& s) { s.activeCards[0].bottomCardsIdList.push_back(12); },
        [](SaveData& s) {
            s.activeCards[0].cardStats = {Suit::Joker, 0};
        },
        [](SaveData& s) { s.activeCards[0].lockStatus = CardLockStatus::Key; },
        [](SaveData& s) { s.activeCards[0].isLocked = true; },  // not written
        [](SaveData& s) {                                       // another card under an id already written
            // Card 9 now exists twice, unfrozen on the board and frozen in the storage slot. A
            // text looked up by id alone would be wrong for one of them.
            s.storageCardData = s.activeCards[0];
            s.storageCardData->isFrozen = true;
        },
        [](SaveData& s) { s.despawnedCards.clear(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i](d.saveData);
        // The whole-record writer serves as the reference for the one that reuses card texts. Both
        // run after every change, so a stale text is caught at the step that caused it.
        EXPECT_EQ(SerializePlayerData(d), SerializePlayerDataWhole(d)) << "after change " << i;
    }
}

TEST(PlayerRecordTest, OlderRecordWithFourCountsGrowsOnUse) {
    const std::string old = R"({"savedLevel":-1,"progressData":{"unlockedLevel":5,"stars":{"0":3,"1":2}},)"
                            R"("storage":{"items":[120,1,2,3]},"timestamp":99})";
    PlayerData d = DeserializePlayerData(old);
    // Has to come before the calls to Get, which lengthen the list: asking for Unfreeze adds the
    // fifth slot and AddCards the sixth. That is why the written text has six counts.
    EXPECT_EQ(d.storage.items.size(), 4u);
    EXPECT_EQ(d.Coins(), 120);
    EXPECT_EQ(d.storage.Get(ItemType::Unfreeze), 0);
    EXPECT_EQ(d.storage.Get(ItemType::AddCards), 0);
    const std::string text = SerializePlayerData(d);
    EXPECT_NE(text.find(R"("storage":{"items":[120,1,2,3,0,0]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Coins":120})"), std::string::npos);
    // members the old record lacks are at their zero values
    EXPECT_EQ(d.playerFBName, std::nullopt);
    EXPECT_FALSE(d.saveData.SaveAvailable());
}

TEST(PlayerRecordTest, CoinsKeyWinsOverSlotZeroWhereverItStands) {
    // "Coins" stands before the items here. A reader that simply stored members as it met them
    // would end with the 5 from slot 0.
    PlayerData d = DeserializePlayerData(R"({"Coins":70,"storage":{"items":[5,0,0,0,0,0]}})");
    EXPECT_EQ(d.Coins(), 70);
    // With no storage at all, the list is first made with its six slots and the coins then go into
    // slot 0.
    PlayerData noCounts = DeserializePlayerData(R"({"Coins":70})");
    EXPECT_EQ(noCounts.storage.items, (std::vector<std::int32_t>{70, 0, 0, 0, 0, 0}));
    // An empty count list reads as zero counts, so what is written reads back the same.
    const std::string once = SerializePlayerData(DeserializePlayerData(R"({"storage":{"items":[]}})"));
    EXPECT_NE(once.find(R"("storage":{"items":[0,0,0,0,0,0]})"), std::string::npos) << once;
    EXPECT_EQ(SerializePlayerData(DeserializePlayerData(once)), once);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHostileDepth = 10000;  // the sanitizers' frames are larger
#else
constexpr int kHostileDepth = 100000;
#endif

TEST(PlayerRecordTest, UnreadableTextsAreRefusedWithTheMember) {
    // The brackets balance, so the text is well-formed and its depth is the only reason to refuse
    // it.
    const std::string deep = std::string(kHostileDepth, '[') + std::string(kHostileDepth, ']');
    const struct {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"", "malformed JSON"},
        {R"({"savedLevel":)", "malformed JSON"},
        {"[1,2]", "not a record"},
        {"null", "not a record"},
        {R"({"savedLevel":"3"})", "savedLevel"},
        {R"({"storage":{"items":[1,"x"]}})", "storage.items[1]"},
        {R"({"progressData":{"stars":{"two":3}}})", "progressData.stars"},
        {R"({"saveData":{"activeCards":[{"cardStats":{"suit":9}}]}})",
         "saveData.activeCards[0].cardStats.suit"},
        {R"({"timestamp":1.5})", "timestamp"},
        {R"({"playerSaveType":7})", "playerSaveType"},
        {R"({"saveData":{"score":1e400}})", "number overflow"},
        // A snapshot nested past any record's depth stops the parser before it can overflow the stack.
        {R"({"saveData":{"activeCards":)" + deep + "}}", "nested deeper than 64 levels"},
    };
    // Each text must throw, and the message must contain the given part. For a wrong member that
    // part is its path, with list indexes counted from 0.
    for (const auto& c : cases) {
        try {
            DeserializePlayerData(c.text);
            // Reached only when nothing was thrown. The text is cut to 100 characters because the
            // deep one is many thousands long.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 100);
        } catch (const Orvane::Services::JsonRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.text.substr(0, 100) << " -> " << e.what();
        }
    }
}

// The game's start with such a record: kept aside like any unreadable text, a new player begun.
TEST(PlayerRecordTest, ARecordNestedTooDeepIsKeptAsideAtStart) {
    using Orvane::Services::PlayerPrefs;
    Orvane::Services::ScopedPlayerPrefs prefs;
    Orvane::Services::LogCapture log;
    const std::string deep =
        R"({"Coins":7,"saveData":)" + std::string(kHostileDepth, '[') + std::string(kHostileDepth, ']') + "}";
    PlayerPrefs::SetString(SaveController::PlayerDataKey, deep);
    // Starts as true so that false below proves the call has set it.
    bool protect = true;
    const PlayerData d = SaveController::GetLocalPlayerData(&protect);
    EXPECT_FALSE(protect);
    // Nothing is taken from the refused text: its 7 coins do not appear in the new record.
    EXPECT_EQ(SerializePlayerData(d), NewPlayerRecord);
    EXPECT_EQ(PlayerPrefs::GetString(SaveController::UnreadableRecordKey), deep);
    bool named = false;
    for (const auto& line : log.lines())
        named |= line.text.find("nested deeper than 64 levels") != std::string::npos;
    EXPECT_TRUE(named);
}

// Values a hostile or damaged record holds are bound to what they can mean: no debt, no stock
// below zero (a level that could never be lost), no star count beyond three, no total at the top
// of the int range that the next increment would wrap.
TEST(PlayerRecordTest, CountsReadAreBoundToTheirMeaning) {
    // Each member is bound by itself and the rest of the record is still read. For example
    // 99999999999 becomes 2147483647, 2147483647 stars become 3, and -500 coins become 0.
    const PlayerData d = DeserializePlayerData(
        R"({"savedLevel":-7,"saveData":{"levelID":-2,"combo":99,"score":-40,"swapsRemaining":-5},)"
        R"("progressData":{"unlockedLevel":-3,"stars":{"0":2147483647,"1":-1,"2":2}},)"
        R"("storage":{"items":[-10,3,99999999999,-2147483648,0,1]},"timestamp":-1,"Coins":-500})");
    EXPECT_EQ(d.savedLevel, -1);
    EXPECT_EQ(d.saveData.levelID, 0);
    // The combo has an upper bound too, so 99 comes back as 5.
    EXPECT_EQ(d.saveData.combo, 5);
    EXPECT_EQ(d.saveData.score, 0);
    EXPECT_EQ(d.saveData.swapsRemaining, 0);
    EXPECT_EQ(d.progressData.unlockedLevel, 0);
    EXPECT_EQ(d.progressData.stars, (std::vector<ProgressData::StarsEntry>{{0, 3}, {1, 0}, {2, 2}}));
    // The sum of the bounded stars: 3 + 0 + 2.
    EXPECT_EQ(d.progressData.GetTotalStars(), 5);
    EXPECT_EQ(d.storage.items, (std::vector<std::int32_t>{0, 3, 2147483647, 0, 0, 1}));
    EXPECT_EQ(d.timestamp, 0);

    // The coins are the largest signed 64-bit number and are cut to the 32-bit top. The score is
    // already at that top and stays as it is.
    const PlayerData top =
        DeserializePlayerData(R"({"saveData":{"score":2147483647},"Coins":9223372036854775807})");
    EXPECT_EQ(top.saveData.score, 2147483647);
    EXPECT_EQ(top.storage.items.at(0), 2147483647) << "coins beyond 32 bits read as the most a wallet holds";
}

}  // namespace
