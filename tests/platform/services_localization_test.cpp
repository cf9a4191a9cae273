/*
 * Checks the text table behind Localization, which is loaded for one language and answers with the
 * key itself when it has no entry. The table belongs to the thread that loaded it, and the fixture
 * clears it before and after each test so that texts do not leak between tests. The second test
 * loads one known entry, then feeds in bad input and checks that the error is logged while texts
 * and language stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/services/localization.h"
#include "platform/services/log.h"

using namespace Orvane::Services;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Localization::Clear(); }
    void TearDown() override { Localization::Clear(); }
};

TEST_F(LocalizationTest, ShipsEnglishAndFallsBackToTheKey) {
    EXPECT_EQ(Localization::Get("Missions/Claim"), "Missions/Claim");
    ASSERT_TRUE(Localization::Load("en"));
    EXPECT_EQ(Localization::language(), "en");
    EXPECT_EQ(Localization::Get("Missions/Claim"), "Claim");
    for (const char* term :
         {"Alert/SignFail", "Alert/FailFB", "Alert/AdCancel", "Alert/AdFail", "Missions/Completed"}) {
        EXPECT_TRUE(Localization::Has(term)) << term;
        // Get() returns the term itself when the entry is missing, so a different result proves
        // that there is a real text.
        EXPECT_NE(Localization::Get(term), term);
    }
    EXPECT_EQ(Localization::Get("Tutorial/Nope"), "Tutorial/Nope");
    EXPECT_FALSE(Localization::Has("Tutorial/Nope"));

    std::string otherThread;
    std::thread([&] { otherThread = Localization::Get("Missions/Claim"); }).join();
    EXPECT_EQ(otherThread, "Missions/Claim");  // each thread loads its own table
}

TEST_F(LocalizationTest, ABadFileIsLoggedAndTheTableStaysAsItWas) {
    // Loaded from a literal, so the check does not depend on the shipped texts.
    ASSERT_TRUE(Localization::LoadText(R"({"Missions/Claim":"Claim"})", "en", "en.json"));
    // The last case has a good entry before the bad one. "Nehmen" must not reach the table: a load
    // takes effect whole or not at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Missions/Claim":"Nehmen")", "[Localization] cannot load texts 'de.json': malformed JSON: "},
        {R"(["Claim"])",
         "[Localization] cannot load texts 'de.json': expected an object of texts (found array)"},
        {R"({"Missions/Claim":"Nehmen","Day":1})",
         "[Localization] cannot load texts 'de.json': \"Day\": expected text (found number)"},
    };
    for (const auto& [text, error] : cases) {
        LogCapture log;
        // Keeps the expected error off the test output; LogCapture still receives it.
        Log::SetConsole(false);
        EXPECT_FALSE(Localization::LoadText(text, "de", "de.json"));
        Log::SetConsole(true);
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text.rfind(error, 0), 0u) << log.lines()[0].text;
        EXPECT_EQ(Localization::Get("Missions/Claim"), "Claim");
        EXPECT_EQ(Localization::language(), "en");
    }

    LogCapture log;
    Log::SetConsole(false);
    EXPECT_FALSE(Localization::Load("xx", "/nonexistent/assets"));
    Log::SetConsole(true);
    EXPECT_TRUE(
        log.Contains("[Localization] cannot load texts '/nonexistent/assets/texts/xx.json': file not found "
                     "or unreadable"));
    EXPECT_EQ(Localization::Get("Missions/Claim"), "Claim");
}

}  // namespace
