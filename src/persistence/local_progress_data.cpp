/*
 * Remembers started levels as comma-separated text in the player prefs: Awake parses it, and each
 * level load appends to the list and writes it back. The list in memory can hold repeats, since
 * only Join drops them.
 */
#include "persistence/local_progress_data.h"

#include <algorithm>
#include <charconv>

#include "core/game_board.h"
#include "core/ui_manager.h"
#include "platform/services/player_prefs.h"

using Orvane::Services::PlayerPrefs;

std::vector<std::int32_t> LocalProgressData::Parse(const std::string& text) {
    std::vector<std::int32_t> levels;
    std::size_t start = 0;
    // With `<=`, an empty text or a trailing comma gives one last empty piece, which is dropped;
    // start then passes the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view piece(text.data() + start, end - start);
        std::int32_t value = 0;
        // Empty pieces are dropped; a piece that is not a number is skipped rather than
        // losing the whole list.
        if (!piece.empty()) {
            auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // Both tests are needed: "12x" yields 12 but stops before the end, and a number too
            // large for 32 bits sets ec. So "1,,x,5" gives 1 and 5.
            if (ec == std::errc{} && ptr == piece.data() + piece.size()) levels.push_back(value);
        }
        start = end + 1;
    }
    return levels;
}

std::string LocalProgressData::Join(const std::vector<std::int32_t>& levels) {
    std::vector<std::int32_t> seen;
    std::string text;
    for (std::int32_t level : levels) {
        // The first occurrence keeps its place: 3, 1, 3 becomes "3,1".
        if (std::find(seen.begin(), seen.end(), level) != seen.end()) continue;
        seen.push_back(level);
        if (!text.empty()) text += ',';
        text += std::to_string(level);
    }
    return text;
}

bool LocalProgressData::WasPlayed(std::int32_t level) const {
    return std::find(attemptedLevels.begin(), attemptedLevels.end(), level) != attemptedLevels.end();
}

void LocalProgressData::Awake() {
    attemptedLevels = Parse(PlayerPrefs::GetString(AttemptedLevelsKey, ""));
    Subscribe();
}

void LocalProgressData::Start() {
    Subscribe();
}

void LocalProgressData::Subscribe() {
    // Called from Awake and again from Start, in case gameBoard is set only after Awake. The flag
    // prevents a second subscription, which would record each level twice.
    if (_subscribed || !gameBoard) return;
    _subscribed = true;
    gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { LevelLoaded(); });
}

void LocalProgressData::LevelLoaded() {
    attemptedLevels.push_back(UIManager::LevelToLoad);
    PlayerPrefs::SetString(AttemptedLevelsKey, Join(attemptedLevels));
}
