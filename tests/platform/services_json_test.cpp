/*
 * Checks the conversion of C++ records to JSON text and back through ToJsonText and FromJsonText.
 * The records list their members in a static Fields() tuple, which sets what is written, under
 * which name and in which order. MakeSample() fills a Sample and kSampleText is its exact text, so
 * writing and reading are compared with the same constant. Further tests cover the edges: absent
 * and null members, errors that carry the path of the wrong member, malformed text, bytes that are
 * not UTF-8, and the exact form of numbers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/json_record.h"
#include "platform/services/random.h"

using namespace Orvane::Services;

namespace {

// The values leave a gap so that the written number can be told from the position in the list:
// Gold must come out as 2, not 1.
enum class Kind { None = 0, Gold = 2 };

struct Item {
    std::int32_t id = 0;
    Kind kind = Kind::None;
    static constexpr auto Fields() {
        return std::tuple{JsonField("id", &Item::id), JsonField("kind", &Item::kind)};
    }
    // EXPECT_EQ on the items vector compares element by element and needs this.
    bool operator==(const Item&) const = default;
};

struct Sample {
    std::int32_t level = 0;
    std::int64_t timestamp = 0;
    bool usingFirebase = false;
    float ratio = 0;
    double precise = 0;
    std::optional<std::string> playerFBId;
    std::string name;
    Kind kind = Kind::None;
    std::vector<Item> items;
    std::map<std::int32_t, std::int32_t> stars;
    Engine::Vector3 position;
    int cachedScore = 0;  // never persisted: not listed

    // Computed from level, so it has no member of its own to read into. Fields() lists it without
    // a setter: level 3 writes "Coins":30.
    std::int32_t Coins() const { return level * 10; }

    static constexpr auto Fields() {
        return std::tuple{JsonField("level", &Sample::level),
                          JsonField("timestamp", &Sample::timestamp),
                          JsonField("usingFirebase", &Sample::usingFirebase),
                          JsonField("ratio", &Sample::ratio),
                          JsonField("precise", &Sample::precise),
                          JsonField("playerFBId", &Sample::playerFBId),
                          JsonField("name", &Sample::name),
                          JsonField("kind", &Sample::kind),
                          JsonField("items", &Sample::items),
                          JsonField("stars", &Sample::stars),
                          JsonField("position", &Sample::position),
                          JsonProperty("Coins", &Sample::Coins)};
    }
};

// playerFBId is left unset on purpose, which gives the null in kSampleText.
Sample MakeSample() {
    Sample s;
    s.level = 3;
    s.timestamp = 1700000000123;
    s.usingFirebase = true;
    // As a double this float is 0.10000000149011612; the text must still say 0.1, the shortest
    // form for a float.
    s.ratio = 0.1f;
    // The sum is not the double nearest to 0.3, so it needs 17 digits: 0.30000000000000004.
    // Rounding to fewer would read back as another value.
    s.precise = 0.1 + 0.2;
    s.name = "Ann \"A\"";
    s.kind = Kind::Gold;
    s.items = {{1, Kind::None}, {2, Kind::Gold}};
    // Keys must be ordered as numbers, 2 before 10. Ordered as text, "10" would come first.
    s.stars = {{10, 1}, {2, 3}};
    s.position = {1, -2.5f, 0};
    // Not the default, so it would show if an unlisted member were written or read back.
    s.cachedScore = 99;
    return s;
}

// The raw string pieces join into one line without spaces between members. Whole floats keep their
// ".0", as in "x":1.0.
const char* const kSampleText =
    R"({"level":3,"timestamp":1700000000123,"usingFirebase":true,"ratio":0.1,"precise":0.30000000000000004,)"
    R"("playerFBId":null,"name":"Ann \"A\"","kind":2,"items":[{"id":1,"kind":0},{"id":2,"kind":2}],)"
    R"("stars":{"2":3,"10":1},"position":{"x":1.0,"y":-2.5,"z":0.0},"Coins":30})";

TEST(JsonRecordTest, WritesMembersInOrderByTheRecordConventions) {
    EXPECT_EQ(ToJsonText(MakeSample()), kSampleText);
    Sample withId = MakeSample();
    withId.playerFBId = "";
    EXPECT_NE(ToJsonText(withId).find(R"("playerFBId":"",)"),
              std::string::npos);  // set but empty is not null
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    // Reads the constant and not the writer's output, so a mistake made alike in writing and
    // reading cannot cancel itself out.
    const auto read = FromJsonText<Sample>(kSampleText);
    ASSERT_TRUE(read.ok()) << read.error;
    const Sample& s = read.value;
    const Sample expected = MakeSample();
    EXPECT_EQ(s.level, expected.level);
    EXPECT_EQ(s.timestamp, expected.timestamp);
    EXPECT_EQ(s.usingFirebase, expected.usingFirebase);
    EXPECT_EQ(s.ratio, expected.ratio);
    EXPECT_EQ(s.precise, expected.precise);
    EXPECT_EQ(s.playerFBId, std::nullopt);
    EXPECT_EQ(s.name, expected.name);
    EXPECT_EQ(s.kind, expected.kind);
    EXPECT_EQ(s.items, expected.items);
    EXPECT_EQ(s.stars, expected.stars);
    EXPECT_EQ(s.position, expected.position);
    EXPECT_EQ(s.cachedScore, 0);
    // Writing the record once more also covers Coins, which is computed again from the level that
    // was read.
    EXPECT_EQ(ToJsonText(s), kSampleText);
}

// The defaults differ from the plain zero, null and empty values, so a default that was kept can
// be told from a member that was reset.
struct WithDefaults {
    std::int32_t savedLevel = -1;
    std::optional<std::string> firebaseID = "local";
    std::vector<std::int32_t> list{7};
    static constexpr auto Fields() {
        return std::tuple{JsonField("savedLevel", &WithDefaults::savedLevel),
                          JsonField("firebaseID", &WithDefaults::firebaseID),
                          JsonField("list", &WithDefaults::list)};
    }
};

TEST(JsonRecordTest, AbsentMembersKeepDefaultsNullResetsOnlyOptionals) {
    // A member the record does not list is skipped with everything nested in it; it is not an
    // error.
    auto empty = FromJsonText<WithDefaults>(R"({"unknown":{"deep":[1]}})");
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_EQ(empty.value.savedLevel, -1);
    EXPECT_EQ(empty.value.firebaseID, "local");
    EXPECT_EQ(empty.value.list, std::vector<std::int32_t>{7});

    // A null leaves the integer at -1 but clears the optional. Inside a list there is no earlier
    // default to keep, so the null element becomes 0. The list from the text replaces the default
    // {7}, it does not add to it.
    auto nulls = FromJsonText<WithDefaults>(R"({"savedLevel":null,"firebaseID":null,"list":[1,null,3]})");
    ASSERT_TRUE(nulls.ok()) << nulls.error;
    EXPECT_EQ(nulls.value.savedLevel, -1);
    EXPECT_EQ(nulls.value.firebaseID, std::nullopt);
    EXPECT_EQ(nulls.value.list, (std::vector<std::int32_t>{1, 0, 3}));
}

TEST(JsonRecordTest, AWrongMemberFailsTheRecordAndIsNamed) {
    // Each text is paired with its whole error. The path joins member names with dots and puts
    // list indexes, counted from 0, and map keys in brackets: a wrong id in the second item gives
    // items[1].id. When the record itself has the wrong type there is no path. 3000000000 is above
    // the int32 limit of 2147483647, and 1e300 is above the float limit of about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"level":"3"})", "level: expected an integer (found string)"},
        {R"({"level":3.5})", "level: expected an integer (found number)"},
        {R"({"level":3000000000})", "level: value 3000000000 is out of range"},
        {R"({"usingFirebase":1})", "usingFirebase: expected true or false (found number)"},
        {R"({"playerFBId":5})", "playerFBId: expected text (found number)"},
        {R"({"ratio":1e300})", "ratio: value 1e+300 is out of range"},
        {R"({"items":{}})", "items: expected a list (found object)"},
        {R"({"items":[{"id":1},{"id":true}]})", "items[1].id: expected an integer (found boolean)"},
        {R"({"items":[{"id":1},7]})", "items[1]: expected an object (found number)"},
        {R"({"stars":{"4":"a"}})", "stars[4]: expected an integer (found string)"},
        {R"({"stars":{"x":1}})", "stars[x]: key is not a decimal integer"},
        {R"({"stars":{"1x":1}})", "stars[1x]: key is not a decimal integer"},
        {R"({"position":{"x":"a"}})", "position.x: expected a number (found string)"},
        {R"([])", "expected an object (found array)"},
        {R"(null)", "expected an object (found null)"},
    };
    for (const auto& [text, error] : cases) {
        const auto read = FromJsonText<Sample>(text);
        EXPECT_FALSE(read.ok()) << text;
        EXPECT_EQ(read.error, error) << text;
        EXPECT_EQ(read.value.level, 0) << "a failed read gives a default record";
    }
}

TEST(JsonRecordTest, MalformedTextIsAnErrorNotAnException) {
    // In turn: nothing at all, text cut off in two places, a bare word, extra text after a
    // complete object, and the byte 0xFF, which cannot occur in UTF-8.
    for (const char* text :
         {"", "{", R"({"level":)", "nope", R"({"level":1} trailing)", "{\"a\":\"\xff\"}"}) {
        // Declared outside the macro so that the assigned result can still be examined after it.
        JsonResult<Sample> read;
        EXPECT_NO_THROW(read = FromJsonText<Sample>(text)) << text;
        EXPECT_FALSE(read.ok()) << text;
        // rfind with position 0 matches only at the start, so this is a "starts with" check. The
        // wording after the prefix is left open, except that it must not carry an exception's
        // identifier.
        EXPECT_EQ(read.error.rfind("malformed JSON: ", 0), 0u) << read.error;
        EXPECT_EQ(read.error.find("json.exception"), std::string::npos) << read.error;
    }
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    Sample s;
    s.name = "bad \xff byte";
    std::string text;
    ASSERT_NO_THROW(text = ToJsonText(s));
    // The bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8. The space after each escape
    // matters: a hex escape takes every hex digit that follows, and the b of "byte" is one.
    EXPECT_NE(text.find("\"bad \xEF\xBF\xBD byte\""), std::string::npos) << text;
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
    // The text has the fewest digits that still read back as the same float, and whole numbers
    // keep ".0". Very small and very large values take an exponent of at least two digits. JSON
    // has no form for NaN or infinity, so they become null.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},
        {1.f, "1.0"},
        {0.f, "0.0"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {100.f, "100.0"},
        {16777216.f, "16777216.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToJsonText(value), text) << value;
    EXPECT_EQ(ToJsonText(0.1), "0.1");
    EXPECT_EQ(ToJsonText(1.0), "1.0");
}

TEST(JsonRecordTest, FloatsAndDoublesRoundTripBitForBit) {
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    Xoshiro256 bits(42);
    auto check = [](auto value) {
        using T = decltype(value);
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // Infinities and NaNs are written as null and cannot come back. Random bits do produce
        // them: one in 256 float patterns has the exponent for it.
        if (!std::isfinite(value)) return;
        const auto read = FromJsonText<std::vector<T>>(ToJsonText(std::vector<T>{value}));
        ASSERT_TRUE(read.ok()) << read.error;
        // Compares bits because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<Bits>(read.value.at(0)), std::bit_cast<Bits>(value)) << ToJsonText(value);
    };
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t r = bits.Next();
        // One draw serves both checks: its low 32 bits make the float and all 64 make the double.
        check(std::bit_cast<float>(static_cast<std::uint32_t>(r)));
        check(std::bit_cast<double>(r));
    }
    // Limits that random bits are unlikely to hit: the smallest normal and subnormal floats, the
    // largest float and negative zero.
    for (float f : {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::max(), -0.0f, 0.3f, 2.0f / 3.0f})
        check(f);
}

struct Prop {
    std::int32_t raw = 0;
    std::int32_t Doubled() const { return raw * 2; }
    // Integer division drops the remainder: 9 is stored as 4 and would be written as 8, so only
    // even values survive a round trip.
    void SetDoubled(std::int32_t v) { raw = v / 2; }
    static constexpr auto Fields() {
        return std::tuple{JsonProperty("Doubled", &Prop::Doubled, &Prop::SetDoubled)};
    }
};

TEST(JsonRecordTest, PropertiesWithASetterAreReadBackAndMapsOfAnyKindKeepAscendingKeys) {
    EXPECT_EQ(ToJsonText(Prop{21}), R"({"Doubled":42})");
    // The value goes through the setter, 8 / 2 = 4, because raw itself is not listed.
    EXPECT_EQ(FromJsonText<Prop>(R"({"Doubled":8})").value.raw, 4);
    EXPECT_EQ(FromJsonText<Sample>(R"({"Coins":500})").value.level, 0);  // no setter: written only

    std::unordered_map<std::int32_t, std::string> unordered;
    // An unordered_map has no fixed order of its own, so the writer has to sort. The keys must
    // follow their numeric value; as text, "100" would come before "30" and "4".
    for (int k : {30, -5, 4, 100, 0}) unordered[k] = std::to_string(k);
    EXPECT_EQ(ToJsonText(unordered), R"({"-5":"-5","0":"0","4":"4","30":"30","100":"100"})");
    const auto back = FromJsonText<std::unordered_map<std::int32_t, std::string>>(ToJsonText(unordered));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value, unordered);
    EXPECT_EQ(ToJsonText(std::map<std::string, Kind>{{"b", Kind::Gold}, {"a", Kind::None}}),
              R"({"a":0,"b":2})");
}

}  // namespace
