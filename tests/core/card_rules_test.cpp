/*
 * Pins down three pieces of logic that run here without a board or scene: which card numbers fit
 * each other, rounding to a step, and the JSON form of a card record. The number rule is compared
 * pair by pair with a written-out table. The record is checked as exact text when written and
 * field by field when read, since reading fills absent members with defaults but answers a bad
 * value with an error naming the member.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "core/card_data_json.h"
#include "core/math_extensions.h"
#include "core/rank_rule.h"

namespace {

TEST(RankRuleTest, NumberRuleTable) {
    // c (played) -> the numbers it fits (0 = no value).
    const std::map<int, std::set<int>> fits = {
        {0, {1}},      {1, {0, 2, 13}}, {2, {1, 3}},    {3, {2, 4}},   {4, {3, 5}},
        {5, {4, 6}},   {6, {5, 7}},     {7, {6, 8}},    {8, {7, 9}},   {9, {8, 10}},
        {10, {9, 11}}, {11, {10, 12}},  {12, {11, 13}}, {13, {1, 12}},
    };
    // Walks the full 14 by 14 grid, so a pair missing from the table must be refused. King and ace
    // wrap around: 13 fits both 12 and 1.
    for (const auto& [c, expected] : fits)
        for (int m = 0; m <= 13; ++m)
            EXPECT_EQ(RankRule::IsMoveValid(c, m), expected.count(m) == 1) << "c=" << c << " m=" << m;
}

TEST(MathExtensionsTest, RoundsHalvesUpAndRejectsBadStep) {
    EXPECT_EQ(MathExtensions::Round(1234, 10), 1230);
    EXPECT_EQ(MathExtensions::Round(1235, 10), 1240);
    EXPECT_EQ(MathExtensions::Round(149, 100), 100);
    EXPECT_EQ(MathExtensions::Round(150, 100), 200);
    // The nearest multiple, 2147483650, does not fit in 32 bits, so the multiple below it is
    // expected.
    EXPECT_EQ(MathExtensions::Round(INT32_MAX, 10), 2147483640) << "no overflow at the top";
    // The remainder 147483547 is under half the step, so this rounds down; adding half the step
    // first would overflow.
    EXPECT_EQ(MathExtensions::Round(INT32_MAX - 100, 1000000000), 2000000000);
    for (int bad : {15, 0, -10}) {
        try {
            MathExtensions::Round(5, bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "nearest: Must round to a positive multiple of 10");
        }
    }
}

TEST(CardDataJsonTest, WritesMembersInOrderWithoutWebAndStorageFlags) {
    CardData d;
    d.cardID = 7;
    d.isCardOpen = true;
    d.position = {1.5f, -2, 0};
    d.isLocked = true;
    d.isInStorage = true;
    d.lockStatus = CardLockStatus::Key;
    d.keyLockColor = KeyLockColor::Green;
    d.bottomCardsIdList = {3, 4};
    d.isCardActive = true;
    d.cardStats = {Suit::Hearts, 12};
    const nlohmann::ordered_json j = d;
    EXPECT_EQ(
        j.dump(),
        R"({"cardID":7,"isCardOpen":true,"position":{"x":1.5,"y":-2.0,"z":0.0},"rotation":0.0,)"
        R"("isFrozen":false,"lockStatus":1,"keyLockColor":2,"bottomCardsIdList":[3,4],"isCardActive":true,)"
        R"("cardStats":{"suit":1,"cardNumber":12},"Suit":1,"CardNumber":12})");
    // Both flags were true in d but are absent from the text, so they come back as false.
    const CardData back = j.get<CardData>();
    EXPECT_FALSE(back.isLocked);
    EXPECT_FALSE(back.isInStorage);
    EXPECT_EQ(back.cardStats, d.cardStats);
    EXPECT_EQ(back.bottomCardsIdList, d.bottomCardsIdList);
    EXPECT_EQ(back.position, d.position);
}

TEST(CardDataJsonTest, AbsentMembersKeepDefaultsAndBadMembersAreNamed) {
    const CardData d =
        nlohmann::ordered_json::parse(R"({"cardID": 3, "position": {"x": 2}})").get<CardData>();
    EXPECT_EQ(d.cardID, 3);
    EXPECT_EQ(d.position, Engine::Vector3(2, 0, 0));
    EXPECT_FALSE(d.isCardActive);
    EXPECT_EQ(d.lockStatus, CardLockStatus::Unlocked);

    // The error gives a path to the member: a dot for nesting, a zero-based index for list
    // entries. Wrong types and out-of-range numbers are both refused, such as card number 14, one
    // past the king.
    const struct {
        const char* text;
        const char* member;
    } bad[] = {
        {R"({"cardID": "x"})", "cardID"},
        {R"({"cardStats": {"suit": 5}})", "cardStats.suit"},
        {R"({"cardStats": {"suit": 1, "cardNumber": 14}})", "cardStats.cardNumber"},
        {R"({"position": {"y": true}})", "position.y"},
        {R"({"bottomCardsIdList": [1, "2"]})", "bottomCardsIdList[1]"},
        {R"({"lockStatus": 3})", "lockStatus"},
        {R"({"isFrozen": 1})", "isFrozen"},
    };
    for (const auto& b : bad) {
        try {
            (void)nlohmann::ordered_json::parse(b.text).get<CardData>();
            ADD_FAILURE() << b.text;
        } catch (const Orvane::Services::JsonRecordError& e) {
            EXPECT_EQ(e.member(), b.member) << b.text;
        }
    }
}

}  // namespace
