// The player's store damaged on disk or deleted while the game runs, through the real driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/driver_process.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class Driver : public Harness::DriverProcess {
public:
    explicit Driver(const fs::path& dataDir)
        : DriverProcess({"script", "--seed", "7", "--data-dir", dataDir.string(), "--levels",
                         std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"}) {}
    // Killed rather than finished, so the next driver on the same folder finds only what had
    // already reached the disk.
    ~Driver() { Kill(); }
};

// Declared before the drivers in each test, so it is destroyed after them and the folder goes once
// no driver runs on it.
struct DataDir {
    fs::path path;
    DataDir() {
        // mkdtemp replaces the six X's in place, which is why the pattern is a writable string.
        std::string pattern = (fs::temp_directory_path() / "peaks-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DataDir() { fs::remove_all(path); }
};

bool LogHas(const Json& answer, const std::string& start) {
    // rfind with position 0 matches only at the start of a line, so text further in does not
    // count.
    return std::any_of(answer["log"].begin(), answer["log"].end(),
                       [&](const Json& line) { return line.get<std::string>().rfind(start, 0) == 0; });
}

TEST(DamagedStore, IsSetAsideAndThePlayerIsToldOnceAtTheNextLevel) {
    DataDir dir;
    const fs::path file = dir.path / "prefs.db";
    // The temporary stream closes at the end of this statement, so all 8192 bytes are written
    // before the driver starts.
    std::ofstream(file) << std::string(8192, 'G');
    {
        Driver d(dir.path);
        const Json first = d.Send("set coins 300");
        EXPECT_TRUE(LogHas(first, "[Prefs] preferences '" + file.string() + "' are damaged")) << first.dump();
        const Json a = d.Send("start 0");
        EXPECT_EQ(a["state"]["popup"], "alert") << a.dump();
        EXPECT_EQ(a["state"]["alert"], "Alert/SaveDamaged");
        // The same command a second time shows no alert: the notice was used up by the first
        // start.
        EXPECT_TRUE(d.Send("start 0")["state"]["alert"].is_null());
    }
    EXPECT_TRUE(fs::exists(dir.path / "prefs.db.damaged-1"));
    Driver again(dir.path);
    const Json b = again.Send("start 0");
    EXPECT_TRUE(b["state"]["alert"].is_null()) << b.dump();
    EXPECT_EQ(b["state"]["coins"], 300);  // the fresh store keeps what is saved from then on
    // A second set-aside file would mean that the replacement store was found damaged too.
    EXPECT_FALSE(fs::exists(dir.path / "prefs.db.damaged-2"));
}

TEST(DamagedStore, AFileDeletedWhileRunningIsWrittenAgainAtTheNextSave) {
    DataDir dir;
    {
        Driver d(dir.path);
        d.Send("start 0");
        d.Send("set coins 444");
        // Takes the folder along with the file, so the next save needs both again.
        fs::remove_all(dir.path);
        const Json a = d.Send("set coins 555");
        EXPECT_TRUE(LogHas(
            a, "[Prefs] preferences '" + (dir.path / "prefs.db").string() + "' were removed while open"))
            << a.dump();
    }  // killed
    Driver again(dir.path);
    // The store holding 444 was deleted, so 555 can only come from the save made after that.
    EXPECT_EQ(again.Send("state")["state"]["coins"], 555);
}

}  // namespace
