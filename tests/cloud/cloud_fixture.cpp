/*
 * Runs one local server stack for the whole test program and gives each test its own database and
 * its own front process. The environment's SetUp calls the start script and fills the globals with
 * the directory, socket, port and key that the later helpers read. The fixture then copies the
 * template database, forks a front on it and learns its port from a file; Get and Post talk to
 * that port, while Sql goes straight to the database. Teardown runs the other way: front,
 * database, and at the end the stack and its directory.
 */
#include "cloud_fixture.h"

#include <fcntl.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <openssl/hmac.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace CloudTest {
namespace {

std::string g_dir;
std::string g_socket;
std::string g_pgport;
std::string g_secret;
double g_startSeconds = 0;
// Set as the last step of a successful start, once the socket and key have been checked; each
// fixture's SetUp asserts it.
bool g_started = false;
std::atomic<int> g_databases{0};
const std::string kSource = PEAKS_SOURCE_DIR;
// Built from kSource, so it must stay below it: globals in one source file are initialised in
// order of definition.
const std::string kFixture = kSource + "/server/fixtures/social.json";

// A file that cannot be opened reads as "", which StartFront relies on while it polls for a port
// file that does not exist yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the first line that starts with key and "=", so PGPORT does not match a longer name. The
// value is the raw rest of the line, and a missing key gives "".
std::string EnvValue(const std::string& env, const std::string& key) {
    std::istringstream in(env);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// URL-safe base64 without padding, as JWT parts require. The single byte "M" (77) gives 77 >> 2 =
// 19, "T"; its last two bits, shifted left by four, give 16, "Q": "TQ".
std::string Base64Url(const std::string& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : data) {
        // Old bits are never cleared: they shift off the top of the unsigned value, and the mask
        // with 63 keeps them out of the output.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) out += alphabet[(buffer >> (bits -= 6)) & 63];
    }
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
    return out;
}

// Opens and closes a connection per call and throws if connecting or the SQL fails. An SQL NULL
// comes back as "", the same as no row.
std::string RunSql(const std::string& database, const std::string& sql) {
    const std::string conninfo = "host=" + g_socket + " port=" + g_pgport + " dbname=" + database +
                                 " user=postgres connect_timeout=10";
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("database: " + why);
    }
    PGresult* res = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(res);
    std::string value;
    // The message and the value are copied into strings because PQclear frees the memory they
    // point to.
    std::string error = PQresultErrorMessage(res);
    if (status == PGRES_TUPLES_OK && PQntuples(res) > 0 && PQnfields(res) > 0) value = PQgetvalue(res, 0, 0);
    PQclear(res);
    PQfinish(conn);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error("SQL failed: " + error);
    return value;
}

HttpAnswer Answer(const httplib::Result& result) {
    HttpAnswer answer;
    if (!result) return answer;  // status 0: no answer at all
    answer.status = result->status;
    answer.text = result->body;
    // Parsing with exceptions off yields a discarded value for bad or empty text; it is turned
    // into null so that tests can compare it.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    if (answer.body.is_discarded()) answer.body = nullptr;
    return answer;
}

httplib::Headers Headers(const std::string& token, const std::string& prefer) {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is how the tests make an
    // anonymous request.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    if (!prefer.empty()) headers.emplace("Prefer", prefer);
    return headers;
}

}  // namespace

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string MintToken(const nlohmann::json& claims, const std::string& key, const std::string& alg) {
    const std::string signingInput =
        Base64Url(nlohmann::json{{"alg", alg}, {"typ", "JWT"}}.dump()) + "." + Base64Url(claims.dump());
    // The signature part stays empty, but its dot remains, so the token still has three parts.
    if (alg == "none") return signingInput + ".";
    // Any name other than HS512 and HS384 is signed with SHA-256, while the header still carries
    // the name that was passed.
    const EVP_MD* md = alg == "HS512" ? EVP_sha512() : alg == "HS384" ? EVP_sha384() : EVP_sha256();
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(md, key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), mac, &length);
    return signingInput + "." + Base64Url(std::string(reinterpret_cast<char*>(mac), length));
}

void CloudEnvironment::SetUp() {
    // Must be a writable array: mkdtemp replaces the X characters in place.
    char dirTemplate[] = "/tmp/peaks-cloud-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    // Set before the start script runs, so TearDown can stop and remove what a failed start left
    // behind.
    g_dir = dirTemplate;
    setenv("PEAKS_CLOUD_BIN", PEAKS_CLOUD_BIN, 1);
    const std::string command = "timeout 120 bash " + kSource + "/scripts/cloud.sh start " + g_dir +
                                " --social " + kFixture + " --owner " + std::to_string(getpid()) + " > " +
                                g_dir + "/start.out 2>&1";
    const auto started = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    g_startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(rc, 0) << "the local cloud did not start:\n" << ReadFile(g_dir + "/start.out");
    const std::string env = ReadFile(g_dir + "/cloud.env");
    g_socket = EnvValue(env, "PGHOST");
    g_pgport = EnvValue(env, "PGPORT");
    g_secret = ReadFile(g_dir + "/jwt.secret");
    ASSERT_FALSE(g_socket.empty());
    // The file is read raw, so even a trailing newline would make 33 bytes and fail here rather
    // than as puzzling 401 answers later.
    ASSERT_EQ(g_secret.size(), 32u);
    g_started = true;
    std::printf("local cloud started in %.2f s\n", g_startSeconds);
}

void CloudEnvironment::TearDown() {
    if (g_dir.empty()) return;
    // The && keeps the directory, with its start output, when the stop script fails.
    const std::string command =
        "timeout 60 bash " + kSource + "/scripts/cloud.sh stop " + g_dir + " && rm -rf " + g_dir;
    EXPECT_EQ(std::system(command.c_str()), 0);
}

const std::string& CloudEnvironment::Dir() {
    return g_dir;
}
std::string CloudEnvironment::SocketDir() {
    return g_socket;
}
std::string CloudEnvironment::PgPort() {
    return g_pgport;
}
std::string CloudEnvironment::Secret() {
    return g_secret;
}
double CloudEnvironment::StartSeconds() {
    return g_startSeconds;
}

void CloudFixture::SetUp() {
    ASSERT_TRUE(g_started) << "no local cloud: see the environment's failure above";
    database_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(g_databases++);
    // Connects to "postgres" because PostgreSQL refuses to copy a template database while other
    // sessions are connected to it. The process id and counter keep the new name unique.
    ASSERT_NO_THROW(RunSql("postgres", "CREATE DATABASE " + database_ + " TEMPLATE peaks_template"));
    StartFront();
}

void CloudFixture::StartFront() {
    static std::atomic<int> fronts{0};
    // Each start gets a new file name; after a restart, a reused one would still hold the old port
    // and end the polling too soon.
    const std::string portFile = g_dir + "/" + database_ + "." + std::to_string(fronts++) + ".port";
    const std::string conninfo = "host=" + g_socket + " port=" + g_pgport + " dbname=" + database_ +
                                 " user=authenticator connect_timeout=10";
    const std::string socialSecret = g_dir + "/social.secret";
    front_ = fork();
    ASSERT_GE(front_, 0);
    if (front_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test program
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        execl(PEAKS_CLOUD_BIN, PEAKS_CLOUD_BIN, "--db", conninfo.c_str(), "--secret-file",
              (g_dir + "/jwt.secret").c_str(), "--port-file", portFile.c_str(), "--social", kFixture.c_str(),
              "--social-secret-file", socialSecret.c_str(), "--connections", "16",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child without running the test program's
        // exit handlers, and the polling parent sees it as an early exit.
        _exit(127);
    }
    // Polls 200 times at 25 ms, 5 s in all. waitpid returns 0 while the child runs, so a front
    // that dies fails the test at once.
    for (int i = 0; i < 200 && ReadFile(portFile).empty(); ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(front_, &status, WNOHANG), 0) << "the front exited at start";
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    const std::string port = ReadFile(portFile);
    ASSERT_FALSE(port.empty()) << "the front did not start within 5 s";
    port_ = std::stoi(port);
    url_ = "http://127.0.0.1:" + std::to_string(port_);
}

void CloudFixture::StopFront() {
    // Makes a second stop harmless, as when a test has stopped the front before TearDown. It also
    // keeps -1 away from kill, where it would address every process the user may signal.
    if (front_ <= 0) return;
    kill(front_, SIGTERM);
    int status = 0;
    // Allows 100 waits of 20 ms, about 2 s, for a clean exit. If the child was reaped here, the
    // next waitpid returns -1, not 0, and SIGKILL is skipped.
    for (int i = 0; i < 100 && waitpid(front_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(front_, &status, WNOHANG) == 0) {
        kill(front_, SIGKILL);
        waitpid(front_, &status, 0);
    }
    front_ = -1;
}

void CloudFixture::TearDown() {
    StopFront();
    // The name is empty if SetUp stopped before choosing one. FORCE ends sessions still open on
    // the database, which would otherwise block the drop.
    if (!database_.empty()) RunSql("postgres", "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
}
std::string CloudFixture::Sql(const std::string& sql) const {
    return RunSql(database_, sql);
}

Player CloudFixture::NewPlayer(const std::string& socialId, const std::string& name) {
    Player p;
    p.socialId = socialId;
    p.id = Sql("INSERT INTO auth.accounts (provider, provider_id, name) VALUES ('social', '" + socialId +
               "', " + (name.empty() ? std::string("NULL") : "'" + name + "'") + ") RETURNING id");
    // Signed here with the server's own key, without a sign-in, so the player has no refresh
    // token; the token lasts 900 s.
    p.token = MintToken({{"sub", p.id}, {"role", "player"}, {"iat", Now()}, {"exp", Now() + 900}}, g_secret);
    return p;
}

HttpAnswer CloudFixture::Get(const std::string& path, const std::string& token) const {
    // A new client per request picks up the current port, so requests keep working after
    // StartFront has moved the front.
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return Answer(client.Get(path.c_str(), Headers(token, "")));
}

HttpAnswer CloudFixture::Post(const std::string& path, const nlohmann::json& body, const std::string& token,
                              const std::string& prefer) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return Answer(client.Post(path.c_str(), Headers(token, prefer), body.dump(), "application/json"));
}

// The player's id is not sent: the token alone tells the server whose record to save.
HttpAnswer CloudFixture::SaveProgress(const Player& p, std::int64_t timeStamp, int coins,
                                      const std::vector<int>& stars, int unlocked) const {
    return Post(
        "/rest/v1/rpc/save_progress",
        {{"time_stamp", timeStamp}, {"coins", coins}, {"progress_list", stars}, {"unlocked_level", unlocked}},
        p.token);
}

}  // namespace CloudTest
