/*
 * Turns one line of script text into a command or an error text, and prints the list of commands.
 * Everything hangs on the kVerbs table: ParseLine splits the line into words, finds the verb's
 * row, checks the number of words and calls the row's parse function. Verbs with settings go
 * through ParseSetting, which picks the row by the second word. The words are views into the
 * caller's line, so they last only as long as that text; error texts are built as strings of their
 * own.
 */
#include "app/sim/script_verbs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace Script {
namespace {

using Values = std::vector<std::string_view>;  // the words after the verb (and its setting)

// A result holds either a command and an empty error, or no command and an error text. The parsers
// here build theirs through Ok and Fail, which keeps the two apart.
ParsedLine Ok(Command command) {
    return {std::move(command), ""};
}
ParsedLine Fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

// The whole text must be used up: "12" passes, while "12x" stops at the x and fails.
// std::from_chars also refuses a leading '+' or blank, and a number too large for T.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite number: inf and nan are refused.
bool ParseFloat(std::string_view text, float& out) {
    // Without the finite test a nan would slip through the range checks of the callers, since both
    // "nan < 0" and "nan > 1" are false.
    return ParseWhole(text, out) && std::isfinite(out);
}

// Serves verbs that take no values; the table names the command type, as in Plain<Draw>.
template <typename C>
ParsedLine Plain(std::string_view, const Values&) {
    return Ok(C{});
}

// Reading v[0] relies on the word count having been checked before the call, as it does in the
// other parsers. Only the number's form is tested here, not whether such a level exists.
ParsedLine ParseStart(std::string_view, const Values& v) {
    std::int32_t level = 0;
    if (!ParseWhole(v[0], level)) return Fail("level must be an integer: " + std::string(v[0]));
    return Ok(Start{level});
}

ParsedLine ParsePin(std::string_view, const Values& v) {
    std::int32_t level = 0;
    if (!ParseWhole(v[0], level)) return Fail("level must be an integer: " + std::string(v[0]));
    return Ok(PressPin{level});
}

ParsedLine ParseTap(std::string_view, const Values& v) {
    std::int32_t id = 0;
    if (!ParseWhole(v[0], id)) return Fail("card id must be an integer: " + std::string(v[0]));
    return Ok(Tap{id});
}

// Both ends are allowed. The limit is also spelled out in this message and in the table's help, so
// a change of MaxWaitSeconds has to touch those texts too.
ParsedLine ParseWait(std::string_view, const Values& v) {
    float seconds = 0;
    if (!ParseFloat(v[0], seconds) || seconds < 0 || seconds > MaxWaitSeconds)
        return Fail("seconds must be a number from 0 to 3600: " + std::string(v[0]));
    return Ok(Wait{seconds});
}

// Words are compared exactly, so "Joker" is refused.
ParsedLine ParseBoost(std::string_view, const Values& v) {
    if (v[0] == "joker") return Ok(UseBooster{Booster::Joker});
    if (v[0] == "bomb") return Ok(UseBooster{Booster::Bomb});
    if (v[0] == "unfreeze") return Ok(UseBooster{Booster::Unfreeze});
    return Fail("boosters: joker, bomb or unfreeze: " + std::string(v[0]));
}

ParsedLine ParseOffer(std::string_view, const Values& v) {
    if (v[0] == "watch") return Ok(Offer{OfferChoice::Watch});
    if (v[0] == "close") return Ok(Offer{OfferChoice::Close});
    return Fail("the offer: watch or close: " + std::string(v[0]));
}

ParsedLine ParseDifficulty(std::string_view, const Values& v) {
    float difficulty = 0;
    if (!ParseFloat(v[0], difficulty) || difficulty < 0 || difficulty > 1)
        return Fail("difficulty must be a number from 0 to 1: " + std::string(v[0]));
    return Ok(SetDifficulty{difficulty});
}

// A comparison of text, not of numbers: "1" passes but "01" does not.
ParsedLine ParseStorage(std::string_view, const Values& v) {
    if (v[0] != "1") return Fail("the storage slot can only be unlocked: set storage 1");
    return Ok(UnlockStorage{});
}

ParsedLine ParseAd(std::string_view, const Values& v) {
    if (v[0] == "complete") return Ok(SetAd{AdAnswer::Complete});
    if (v[0] == "cancel") return Ok(SetAd{AdAnswer::Cancel});
    if (v[0] == "fail") return Ok(SetAd{AdAnswer::Fail});
    return Fail("the ad answers complete, cancel or fail: " + std::string(v[0]));
}

// A value above the 32-bit range, such as 2147483648, fails in ParseWhole and gets the same
// message as a negative one.
ParsedLine ParseCoins(std::string_view, const Values& v) {
    std::int32_t coins = 0;
    if (!ParseWhole(v[0], coins) || coins < 0)
        return Fail("coins must be a non-negative integer: " + std::string(v[0]));
    return Ok(SetCoins{coins});
}

// `name` is what follows "items.".
ParsedLine ParseItems(std::string_view name, const Values& v) {
    // Coins doubles as the mark for "no name matched". "set items.Coins 5" is therefore refused
    // like an unknown name; the wallet has its own setting, "set coins".
    SetItems set{ItemType::Coins, 0};
    for (int t = 1; t < ItemTypeCount; ++t)
        if (ItemTypeName(static_cast<ItemType>(t)) == name) set.item = static_cast<ItemType>(t);
    if (set.item == ItemType::Coins)
        return Fail("items are Undo, Joker, Bomb, Unfreeze or AddCards: " + std::string(name));
    if (!ParseWhole(v[0], set.count) || set.count < 0)
        return Fail("an item count must be a non-negative integer: " + std::string(v[0]));
    return Ok(set);
}

// One row of the command table. Its texts serve parsing as well as help: "args" gives the number
// of values expected, and "parse" receives what follows a prefix setting, empty for other rows.
struct Verb {
    std::string_view name;
    std::string_view setting;  // the setting of a "set" row; one ending in '.' is a prefix of a NAME
    std::string_view args;     // the value words, as the usage shows them
    std::string_view help;
    ParsedLine (*parse)(std::string_view settingRest, const Values& values);

    // Counts the words of "args" by their spaces: "" gives 0, "LEVEL" gives 1 and
    // "joker|bomb|unfreeze" also gives 1. Values must be parted by a single space, and
    // alternatives must contain none.
    std::size_t Arity() const { return args.empty() ? 0 : 1 + std::count(args.begin(), args.end(), ' '); }
    // Needs a row with a setting, since back() on an empty view is undefined. For "items.", the
    // first six letters of "items.Bomb" are compared and match; a shorter word such as "ad" is
    // compared whole and does not.
    bool Matches(std::string_view word) const {
        return setting.back() == '.' ? word.substr(0, setting.size()) == setting : word == setting;
    }
    // "tap CARD_ID", "set items.NAME N".
    std::string Usage() const {
        std::string text(name);
        if (!setting.empty()) (text += ' ') += setting;
        if (!setting.empty() && setting.back() == '.') text += "NAME";
        if (!args.empty()) (text += ' ') += args;
        return text;
    }
};

// The order of the rows is the order of the help text. Rows sharing a verb need not be neighbours,
// but they must all have a setting or all have none, because ParseLine judges the verb by its
// first row.
constexpr Verb kVerbs[] = {
    {"start", "", "LEVEL", "deal level LEVEL (0-based) afresh", ParseStart},
    {"tap", "", "CARD_ID", "tap board card CARD_ID", ParseTap},
    {"draw", "", "", "tap the stock", Plain<Draw>},
    {"store", "", "", "tap the storage slot", Plain<Store>},
    {"wait", "", "SECONDS", "run SECONDS of game time (at most 3600)", ParseWait},
    {"state", "", "", "report only", Plain<Report>},
    {"set", "difficulty", "X", "use difficulty X (0..1) from the next start", ParseDifficulty},
    {"set", "storage", "1", "unlock the storage slot from the next start", ParseStorage},
    {"resume", "", "", "start the level saved in the player record, as the map does", Plain<Resume>},
    {"continue", "", "", "the lost popup's continue (a rewarded ad, then 5 more cards)", Plain<Continue>},
    {"replay", "", "", "the level-end popup's replay (pays the level's price)", Plain<Replay>},
    {"next", "", "", "the complete popup's continue: starts the next level", Plain<Next>},
    {"set", "ad", "complete|cancel|fail", "how the next rewarded ads answer", ParseAd},
    {"set", "coins", "N", "set the wallet to N coins (saved)", ParseCoins},
    {"undo", "", "", "press the undo button (paid from items, coins or the coin offer)", Plain<Undo>},
    {"boost", "", "joker|bomb|unfreeze", "press the joker, bomb or unfreeze booster (unfreeze arms it)",
     ParseBoost},
    {"cancel", "", "", "leave an armed booster with the back key, paying nothing", Plain<Cancel>},
    {"offer", "", "watch|close", "the coin offer: watch its video, or close it", ParseOffer},
    {"set", "items.", "N", "own N of Undo, Joker, Bomb, Unfreeze or AddCards (saved)", ParseItems},
    {"launch", "", "", "start the whole game at the splash, as peaks does (a new run)", Plain<Launch>},
    {"guest", "", "", "press the splash's guest button", Plain<Guest>},
    {"pin", "", "LEVEL", "press the map's pin of level LEVEL (0-based)", ParsePin},
    {"play", "", "", "press the level popup's play (pays the level's price)", Plain<Play>},
    {"close", "", "", "close the top popup", Plain<Close>},
    {"home", "", "", "press the home button of the shown popup", Plain<Home>},
    {"back", "", "", "the back key", Plain<Back>},
};

// Splits at any run of white space: "  tap   12 " gives "tap" and "12". The cast to unsigned char
// is needed because std::isspace is undefined for negative values, which bytes beyond ASCII can
// be.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        // After trailing blanks both indexes stand at the end, and this test keeps an empty word
        // from being added.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// A verb with settings ("set"): its value comes after the setting's word.
ParsedLine ParseSetting(std::string_view verb, const std::vector<std::string_view>& words) {
    // Joins the usage of every row of the verb, as in "usage: set difficulty X | set storage 1 |
    // ...".
    std::string usage;
    for (const Verb& v : kVerbs)
        if (v.name == verb) usage += (usage.empty() ? "usage: " : " | ") + v.Usage();
    // Verb, setting and one value. Arity() is not asked here, so a setting that takes two values
    // would need this check changed.
    if (words.size() != 3) return Fail(usage);
    // The parser gets the rest of the word after the setting: "Bomb" for "items.Bomb", nothing for
    // "ad".
    for (const Verb& v : kVerbs)
        if (v.name == verb && v.Matches(words[1]))
            return v.parse(words[1].substr(v.setting.size()), {words[2]});
    return Fail("unknown setting: " + std::string(words[1]));
}

}  // namespace

// A blank line is an error, not a comment, so it still gets an error text.
ParsedLine ParseLine(std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return Fail("empty line");
    const std::string_view verb = words[0];
    // Only the first character of the first word counts: "#note" is a comment, but "tap 5 # x" has
    // four words and fails with the usage of tap.
    if (verb.front() == '#') return Ok(Comment{});
    const auto row =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return v.name == verb; });
    if (row == std::end(kVerbs)) return Fail("unknown command: " + std::string(verb));
    if (!row->setting.empty()) return ParseSetting(verb, words);
    // This check is what lets the parsers read v[0]: a bare "tap" has one word where two are
    // needed and ends here with "usage: tap CARD_ID".
    if (words.size() != 1 + row->Arity()) return Fail("usage: " + row->Usage());
    return row->parse({}, Values(words.begin() + 1, words.end()));
}

std::string CommandsHelp() {
    std::string text = "commands:\n";
    for (const Verb& v : kVerbs) {
        std::string usage = v.Usage();
        // Pads the usage to 31 characters so the help texts line up: "tap CARD_ID" has 11 and gets
        // 20 spaces. A usage of 31 or more still gets one space. The comment line below is spaced
        // by hand and must follow a change of this width.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 31), ' ');
        text += "  " + usage + std::string(v.help) + "\n";
    }
    text += "  # ...                          a comment\n";
    return text;
}

}  // namespace Script
