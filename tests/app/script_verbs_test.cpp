// The driver's line parser: typed commands from good lines, the reason for every bad one, and a
// help text that names only what the parser understands.
#include "app/sim/script_verbs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

using namespace Script;

// std::get throws when the variant holds another type, so each value check also proves which
// command type the line became.
TEST(ScriptVerbs, LinesBecomeTypedCommands) {
    auto command = [](const char* line) {
        const ParsedLine parsed = ParseLine(line);
        EXPECT_TRUE(parsed.command.has_value()) << line << ": " << parsed.error;
        // After a failed parse a Comment stands in for the missing command, so the empty optional
        // is never dereferenced; the failure is already recorded with the line and its error.
        return parsed.command.value_or(Comment{});
    };
    EXPECT_EQ(std::get<Start>(command("start 12")).level, 12);
    // A leading tab, repeated spaces and a trailing space must all be skipped, and a negative card
    // id is a valid integer.
    EXPECT_EQ(std::get<Tap>(command("\t tap   -3 ")).cardID, -3);
    EXPECT_FLOAT_EQ(std::get<Wait>(command("wait 0.25")).seconds, 0.25f);
    EXPECT_EQ(std::get<UseBooster>(command("boost bomb")).booster, Booster::Bomb);
    EXPECT_EQ(std::get<Offer>(command("offer close")).choice, OfferChoice::Close);
    EXPECT_FLOAT_EQ(std::get<SetDifficulty>(command("set difficulty 1")).difficulty, 1.f);
    EXPECT_EQ(std::get<SetAd>(command("set ad cancel")).answer, AdAnswer::Cancel);
    EXPECT_EQ(std::get<SetCoins>(command("set coins 0")).coins, 0);
    const SetItems items = std::get<SetItems>(command("set items.AddCards 4"));
    EXPECT_EQ(items.item, ItemType::AddCards);
    EXPECT_EQ(items.count, 4);
    // The # needs no space after it: the rest would parse as a start command, yet the whole line
    // must become a Comment.
    EXPECT_TRUE(std::holds_alternative<Comment>(command("#start 2")));
    EXPECT_TRUE(std::holds_alternative<UnlockStorage>(command("set storage 1")));
    EXPECT_TRUE(std::holds_alternative<Report>(command("state")));
}

TEST(ScriptVerbs, BadLinesSayWhy) {
    // The error texts are compared whole, so rewording a message in the parser means changing its
    // row here. Most value errors end with the rejected word, which is empty for "items." with no
    // name after the dot.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"", "empty line"},
        {"  \t ", "empty line"},
        {"deal 2", "unknown command: deal"},
        {"start", "usage: start LEVEL"},
        {"tap 1 2", "usage: tap CARD_ID"},
        {"draw now", "usage: draw"},
        {"start 2.5", "level must be an integer: 2.5"},
        {"tap 99999999999", "card id must be an integer: 99999999999"},
        {"wait -1", "seconds must be a number from 0 to 3600: -1"},
        {"wait inf", "seconds must be a number from 0 to 3600: inf"},
        {"wait 3601", "seconds must be a number from 0 to 3600: 3601"},
        {"boost undo", "boosters: joker, bomb or unfreeze: undo"},
        {"offer maybe", "the offer: watch or close: maybe"},
        {"set difficulty nan", "difficulty must be a number from 0 to 1: nan"},
        {"set storage 0", "the storage slot can only be unlocked: set storage 1"},
        {"set ad never", "the ad answers complete, cancel or fail: never"},
        {"set coins -5", "coins must be a non-negative integer: -5"},
        {"set items.Coins 3", "items are Undo, Joker, Bomb, Unfreeze or AddCards: Coins"},
        {"set items. 3", "items are Undo, Joker, Bomb, Unfreeze or AddCards: "},
        {"set items.Undo x", "an item count must be a non-negative integer: x"},
        {"set volume 3", "unknown setting: volume"},
        {"set coins",
         "usage: set difficulty X | set storage 1 | set ad complete|cancel|fail | set coins N | "
         "set items.NAME N"},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseLine(c.line);
        EXPECT_FALSE(parsed.command.has_value()) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

// Every command line of the help, its placeholders filled in, is understood.
TEST(ScriptVerbs, HelpShowsWhatTheParserTakes) {
    std::istringstream help(CommandsHelp());
    int rows = 0;
    for (std::string line; std::getline(help, line);) {
        // "  tap CARD_ID      tap board card CARD_ID": the usage ends at the first gap of two spaces.
        if (line.rfind("  ", 0) != 0) continue;
        // For "  tap CARD_ID      tap board" the gap is found at index 13, so 13 - 2 = 11
        // characters from index 2 give "tap CARD_ID". Without a gap the count is huge and substr
        // stops at the end of the line.
        std::string usage = line.substr(2, line.find("  ", 2) - 2);
        // The leading space in " X" and " N" keeps them from matching inside longer words. "set
        // items.NAME N" becomes "set items.Joker 3". The first entry spells out std::pair so that
        // the list's type can be deduced.
        for (const auto& [word, value] : {std::pair{"LEVEL", "1"},
                                          {"CARD_ID", "4"},
                                          {"SECONDS", "2"},
                                          {" X", " 0.5"},
                                          {"NAME", "Joker"},
                                          {" N", " 3"}})
            if (auto at = usage.find(word); at != std::string::npos)
                usage.replace(at, std::strlen(word), value);
        // Keeps the first of several choices: "set ad complete|cancel|fail" becomes "set ad
        // complete". With no space after the bar, the erase runs to the end of the line.
        if (auto bar = usage.find('|'); bar != std::string::npos)
            usage.erase(bar, usage.find(' ', bar) - bar);
        const ParsedLine parsed = ParseLine(usage);
        EXPECT_TRUE(parsed.command.has_value()) << line << " -> '" << usage << "': " << parsed.error;
        ++rows;
    }
    // Lines without the two-space indent are skipped, so a changed help layout could leave nothing
    // to check; this minimum makes that fail.
    EXPECT_GE(rows, 19);  // the help lists the verbs at all
}

}  // namespace
