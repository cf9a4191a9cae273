/*
 * Turns the player record into JSON text and back. The JsonMembers specialisations list each
 * type's members once, and writing, reading and comparing all work from those lists. Writing goes
 * through a RecordWriter kept per thread, which reuses the text of cards that have not changed.
 * Reading starts from a new player's record and lets the members found in the text replace its
 * values.
 */
#include "persistence/player_data_json.h"

#include <cstring>
#include <functional>
#include <limits>
#include <unordered_map>

#include "core/card_data_json.h"
#include "core/scores_controller.h"

namespace {

constexpr std::int32_t kIntTop = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMostStars = 3;  // a completed level has one to three stars
// The stock is a count of cards, as wide as a level's swapsRemaining.
constexpr std::int32_t kLargestStock = std::numeric_limits<std::int16_t>::max();

// PlayerData::Coins() cannot be used on a const record, because its lookup may grow the list. Here
// an empty list simply reads as 0.
std::int32_t CoinsOf(const PlayerData& d) {
    return d.storage.items.empty() ? 0 : d.storage.items[0];
}
void SetCoinsOf(PlayerData& d, std::int32_t coins) {
    d.SetCoins(coins);
}

}  // namespace

namespace Orvane::Services {

// A member missing from a list like this one is neither written, read nor compared, so a new field
// of the struct has to be added here to be saved.
template <>
struct JsonMembers<ItemStorage> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("items", &ItemStorage::items).Clamped(0, kIntTop)};
    }
};

template <>
struct JsonMembers<ProgressData> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("unlockedLevel", &ProgressData::unlockedLevel).Clamped(0, kIntTop),
                          JsonField("stars", &ProgressData::stars).Clamped(0, kMostStars)};
    }
};

template <>
struct JsonMembers<SaveData> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("levelID", &SaveData::levelID).Clamped(0, kIntTop),
                          JsonField("combo", &SaveData::combo).Clamped(0, ScoresController::MaxCombo),
                          JsonField("score", &SaveData::score).Clamped(0, kIntTop),
                          JsonField("swapsRemaining", &SaveData::swapsRemaining).Clamped(0, kLargestStock),
                          JsonField("activeCards", &SaveData::activeCards),
                          JsonField("despawnedCards", &SaveData::despawnedCards),
                          JsonField("storageCardData", &SaveData::storageCardData),
                          JsonField("swapCard", &SaveData::swapCard),
                          JsonField("extraLuck", &SaveData::extraLuck),
                          JsonField("doubleCoins", &SaveData::doubleCoins),
                          JsonField("comboShield", &SaveData::comboShield)};
    }
};

template <>
struct JsonMembers<PlayerData> {
    // Members are written in this order. The coin count appears twice in the text, as slot 0 of
    // the storage items and as "Coins"; if they disagree, say 5 and 7, the record reads back with
    // 7.
    static constexpr auto Fields() {
        return std::tuple{
            JsonField("playerFBName", &PlayerData::playerFBName),
            JsonField("playerFBId", &PlayerData::playerFBId), JsonField("saveData", &PlayerData::saveData),
            JsonField("savedLevel", &PlayerData::savedLevel).Clamped(-1, kIntTop),
            JsonField("progressData", &PlayerData::progressData), JsonField("storage", &PlayerData::storage),
            JsonField("playerSaveType", &PlayerData::playerSaveType)
                .Within(0, static_cast<int>(PlayerSaveType::Apple)),
            JsonField("usingFirebase", &PlayerData::usingFirebase),
            JsonField("playerAppleFirebaseId", &PlayerData::playerAppleFirebaseId),
            JsonField("firebaseID", &PlayerData::firebaseID),
            JsonField("timestamp", &PlayerData::timestamp)
                .Clamped(0, std::numeric_limits<std::int64_t>::max()),
            // Read after the counts, whatever its place in the text: it sets slot 0.
            JsonProperty("Coins", &CoinsOf, &SetCoinsOf).Clamped(0, kIntTop)};
    }
};

}  // namespace Orvane::Services

namespace {

namespace jd = Orvane::Services::json_detail;
using Orvane::Services::JsonField;
using Orvane::Services::JsonProperty;
using Orvane::Services::JsonRecord;

// Equal as written: floats bit for bit (0 and -0 are written differently), members as listed.
template <typename T>
bool SameWritten(const T& a, const T& b);

// SameMember and SameWritten call each other, hence the declaration above: a record compares its
// members, and a member that is itself a record goes round again.
template <typename R, typename M>
bool SameMember(const R& a, const R& b, const JsonField<R, M>& f) {
    return SameWritten(a.*f.member, b.*f.member);
}
template <typename R, typename G, typename S>
bool SameMember(const R& a, const R& b, const JsonProperty<G, S>& p) {
    // A property has no field of its own, so the getter's results are compared, the same values
    // that are written.
    return SameWritten(std::invoke(p.getter, a), std::invoke(p.getter, b));
}

template <typename T>
bool SameWritten(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        // With `==` a NaN would differ from itself, and a card holding one would be written anew
        // each time; the same bytes count as equal here.
        return std::memcmp(&a, &b, sizeof a) == 0;
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        return SameWritten(a.x, b.x) && SameWritten(a.y, b.y) && SameWritten(a.z, b.z);
    } else if constexpr (jd::IsOptional<T>::value) {
        // The values are compared only when both sides hold one, so neither dereference can hit an
        // empty optional.
        return a.has_value() == b.has_value() && (!a || SameWritten(*a, *b));
    } else if constexpr (jd::IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameWritten(a[i], b[i])) return false;
        return true;
    } else if constexpr (JsonRecord<T>) {
        // The fold stops at the first member that differs.
        return std::apply([&](const auto&... m) { return (SameMember(a, b, m) && ...); }, jd::FieldsOf<T>());
    } else {
        // A type that fits no branch above fails to compile here, instead of being compared by an
        // `==` that may not agree with its text.
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "compare this member's written form");
        return a == b;
    }
}

template <typename T>
constexpr bool kOptionalRecord = false;
// Only optionals of records match. An optional string, for instance, takes the plain dump in
// Append.
template <typename T>
constexpr bool kOptionalRecord<std::optional<T>> = JsonRecord<T>;
template <typename T>
constexpr bool kRecordList = false;
// A list of plain values, such as the item counts, does not match and is dumped in one piece.
template <typename T>
constexpr bool kRecordList<std::vector<T>> = JsonRecord<T>;

// The record's text piece by piece, the same bytes as the whole record dumped at once. A play
// changes two or three cards of a level: the others' texts are kept from the last write.
class RecordWriter {
public:
    // Returns a copy, so the caller's text is not touched when the next write reuses out_.
    std::string Text(const PlayerData& data) {
        out_.clear();
        Append(data);
        return out_;
    }

private:
    static constexpr std::size_t kMostCards = 512;

    struct CardText {
        CardData card;
        std::string text;
    };

    template <typename T>
    void Append(const T& value) {
        // Must be tested before the general record branch: a card is a record too and would be
        // written there without using the kept texts.
        if constexpr (std::is_same_v<T, CardData>) {
            AppendCard(value);
        } else if constexpr (kOptionalRecord<T>) {
            if (value)
                Append(*value);
            else
                out_ += "null";
        } else if constexpr (kRecordList<T>) {
            out_ += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out_ += ',';
                Append(value[i]);
            }
            out_ += ']';
        } else if constexpr (JsonRecord<T>) {
            out_ += '{';
            std::apply([&](const auto&... m) { (AppendMember(value, m), ...); }, jd::FieldsOf<T>());
            out_ += '}';
        } else {
            out_ += jd::Dump(Orvane::Services::ToJson(value));
        }
    }

    void Key(const char* name) {
        // Only the first member follows the opening brace directly. A written value ends in
        // something else, such as a digit, a quote or '}', so later members get their comma.
        if (out_.back() != '{') out_ += ',';
        out_ += '"';
        out_ += name;  // member names are plain words: nothing to escape
        out_ += "\":";
    }
    template <typename R, typename M>
    void AppendMember(const R& record, const JsonField<R, M>& f) {
        Key(f.name);
        Append(record.*f.member);
    }
    template <typename R, typename G, typename S>
    void AppendMember(const R& record, const JsonProperty<G, S>& p) {
        Key(p.name);
        Append(std::invoke(p.getter, record));
    }

    void AppendCard(const CardData& card) {
        // The id only finds the entry; the full comparison decides whether its text can be used.
        // Two different cards with the same id are still written correctly, but each replaces the
        // other's entry.
        auto it = cards_.find(card.cardID);
        if (it == cards_.end() || !SameWritten(it->second.card, card)) {
            // Bounds the memory: with 512 entries held, the next new or changed card empties the
            // map, at the cost of dumping later cards again. Clearing invalidates `it`, which is
            // assigned anew below.
            if (cards_.size() >= kMostCards) cards_.clear();
            it =
                cards_.insert_or_assign(card.cardID, CardText{card, jd::Dump(Orvane::Services::ToJson(card))})
                    .first;
        }
        out_ += it->second.text;
    }

    std::string out_;
    std::unordered_map<std::int32_t, CardText> cards_;
};

}  // namespace

std::string SerializePlayerData(const PlayerData& data) {
    // Lives between calls so that the card texts can be reused. One writer per thread means the
    // buffer and the map need no lock.
    static thread_local RecordWriter writer;
    return writer.Text(data);
}

// Uses none of the kept card texts, so the result depends on `data` alone.
std::string SerializePlayerDataWhole(const PlayerData& data) {
    return Orvane::Services::ToJsonText(data);
}

PlayerData DeserializePlayerData(const std::string& text) {
    using namespace Orvane::Services;
    const Json j = ParseJson(text);
    // Valid JSON of another kind is refused: the text `[]` throws with "found array" in the
    // message.
    if (!j.is_object())
        throw JsonRecordError("", std::string("not a record object (found ") + j.type_name() + ")");
    // Absent members keep their zero value: no level saved is 0 here, as the record reads; a
    // record without counts starts them at zero.
    PlayerData d = PlayerData::NewPlayer();
    d.savedLevel = 0;
    FromJson(j, d);
    // An empty count list holds no coin slot, which the next read's "Coins" would add: start it
    // with every count at zero, so a record reads back as it was written.
    if (d.storage.items.empty()) d.storage.Init();
    return d;
}
