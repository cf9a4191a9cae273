#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace CloudTest {

// The program's one local cloud (scripts/cloud.sh), started before the first test and stopped
// after the last; if the program dies, the script's owner watch stops it.
class CloudEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static const std::string& Dir();
    static std::string SocketDir();
    static std::string PgPort();
    static std::string Secret();   // the access token key
    static double StartSeconds();  // how long cloud.sh start took
};

struct HttpAnswer {
    int status = 0;
    nlohmann::json body;  // null when the answer was not JSON
    std::string text;
};

struct Player {
    std::string id;  // account id
    std::string socialId;
    std::string token;  // a valid access token
};

// A fresh database copied from the schema's template and a front serving it.
class CloudFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Url() const { return url_; }
    // Stops the front and starts another on the same database (a new port): the server going
    // away and coming back.
    void StopFront();
    void StartFront();
    int Port() const { return port_; }
    // Runs SQL as the database's superuser (set-up and checks only); the first column of the
    // first row, "" when none.
    std::string Sql(const std::string& sql) const;
    // An account made directly in the database, with a token minted under the real key.
    Player NewPlayer(const std::string& socialId, const std::string& name = "");

    HttpAnswer Get(const std::string& path, const std::string& token = "") const;
    HttpAnswer Post(const std::string& path, const nlohmann::json& body, const std::string& token = "",
                    const std::string& prefer = "") const;
    HttpAnswer SaveProgress(const Player& p, std::int64_t timeStamp, int coins, const std::vector<int>& stars,
                            int unlocked) const;

private:
    std::string database_;
    std::string url_;
    int port_ = 0;
    pid_t front_ = -1;
};

// An HS256 token with the given claims and key; `alg` other than HS256 writes that header
// (with "none", no signature at all).
std::string MintToken(const nlohmann::json& claims, const std::string& key, const std::string& alg = "HS256");
std::int64_t Now();

}  // namespace CloudTest
