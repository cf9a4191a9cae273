// Latency of the two hot cloud calls on loopback with a populated board: the merging upload
// (save_progress) and the global top 50. Bounded by request count; talks to 127.0.0.1 only.
//
//   bench/cloud/run.sh [PLAYERS] [REQUESTS]     (starts and stops its own local cloud)
#include <httplib.h>
#include <jwt.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::string& path) {
    // Binary mode keeps every byte as it stands, a trailing newline included. The result becomes
    // the signing key unchanged, so the file must hold exactly the bytes the server verifies with.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Accepts statements with and without result rows; anything else ends the whole program, since
// measuring a half-filled database would mean nothing.
void Exec(PGconn* conn, const std::string& sql) {
    PGresult* res = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "SQL failed: %s\n", PQresultErrorMessage(res));
        std::exit(1);
    }
    PQclear(res);
}

std::vector<std::string> Column(PGconn* conn, const std::string& sql) {
    PGresult* res = PQexec(conn, sql.c_str());
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(res); ++i) out.emplace_back(PQgetvalue(res, i, 0));
    PQclear(res);
    return out;
}

// Signs an HS256 token whose subject is the account id, so each request acts as one of the
// inserted players. It expires an hour after signing, so a run has to finish within that time.
std::string Token(const std::string& sub, const std::string& key) {
    jwt_t* jwt = nullptr;
    jwt_new(&jwt);
    const long now = static_cast<long>(std::time(nullptr));
    jwt_add_grant(jwt, "sub", sub.c_str());
    jwt_add_grant(jwt, "role", "player");
    jwt_add_grant_int(jwt, "iat", now);
    jwt_add_grant_int(jwt, "exp", now + 3600);
    jwt_set_alg(jwt, JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(key.data()),
                static_cast<int>(key.size()));
    char* text = jwt_encode_str(jwt);
    std::string token(text);
    // The encoder hands over a heap string that the caller owns, so it is released only after
    // being copied into `token`.
    std::free(text);
    jwt_free(jwt);
    return token;
}

struct Percentiles {
    double p50, p95, p99;
};

// Takes the samples by value because it sorts them. The value at q sits at index q * count,
// rounded down: for 2000 samples p50 is index 1000. The clamp keeps the index inside the list.
Percentiles Of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    return {at(0.50), at(0.95), at(0.99)};
}

// `clients` threads share `requests` calls of `call`; the latency of each in milliseconds.
template <class Call>
std::vector<double> Measure(int clients, int requests, int port, Call call) {
    // One list per thread, all created before any thread starts, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<double>> per(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // `c` is copied because the loop goes on changing it; the rest can be held by reference
        // because every thread is joined before the function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10);
            // Seeding with the thread's index repeats the same random choices on each run.
            std::mt19937 random(c);
            // Threads take turns through the request numbers: with 8 clients and 2000 requests,
            // thread 3 sends 3, 11, 19 and so on, 250 in all. When the division leaves a
            // remainder, the lowest threads send one more.
            for (int i = c; i < requests; i += clients) {
                const auto start = Clock::now();
                if (!call(client, random)) {
                    std::fprintf(stderr, "request failed\n");
                    std::exit(1);
                }
                // The time covers all of `call`, so for an upload it includes building the JSON
                // body as well as the round trip.
                per[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& p : per) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: cloud_latency PORT SECRET_FILE PG_SOCKET_DIR PG_PORT PLAYERS [REQUESTS]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const std::string key = ReadFile(argv[2]);
    // libpq treats a host that begins with a slash as a Unix socket directory, and the port then
    // selects the socket file in it.
    const std::string conninfo =
        std::string("host=") + argv[3] + " port=" + argv[4] + " dbname=peaks user=postgres";
    const int players = std::atoi(argv[5]);
    const int requests = argc > 6 ? std::atoi(argv[6]) : 2000;

    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "database: %s\n", PQerrorMessage(conn));
        return 1;
    }
    const auto fillStart = Clock::now();
    // Players with 0..300 levels of 1..3 stars each, and a row on the board.
    Exec(conn,
         "INSERT INTO auth.accounts (provider, provider_id, name) SELECT 'social', 'b' || i, 'Player ' || i "
         "FROM generate_series(1, " +
             std::to_string(players) + ") i");
    // The formulas give the same board on every run. Player 1 gets 7 % 301 = 7 levels, the first
    // with 1 + 32 % 3 = 3 stars; player 43 gets 301 % 301 = 0 levels. The join finds accounts by
    // the 'b' ids inserted just before.
    Exec(conn,
         "INSERT INTO api.users (account_id, time_stamp, coins, progress_list, unlocked_level) "
         "SELECT a.id, 1000, 100, ARRAY(SELECT (1 + (g * 31 + s.i) % 3)::smallint "
         "FROM generate_series(1, (s.i * 7) % 301) g), 0 "
         "FROM generate_series(1, " +
             std::to_string(players) + ") s(i) JOIN auth.accounts a ON a.provider_id = 'b' || s.i");
    Exec(conn, "INSERT INTO api.leaderboard (account_id, user_name) SELECT id, name FROM auth.accounts");
    // Refreshes the planner's statistics after the bulk inserts. It needs its own Exec call,
    // because VACUUM cannot run inside a transaction block.
    Exec(conn, "VACUUM ANALYZE");
    const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();
    // Up to 1000 randomly picked players are signed in ahead, which keeps the signing out of the
    // measured times.
    std::vector<std::string> tokens;
    for (const auto& id : Column(conn, "SELECT id FROM auth.accounts ORDER BY random() LIMIT 1000"))
        tokens.push_back(Token(id, key));
    PQfinish(conn);

    // Runs on several threads at once: `tokens` is only read, and `random` belongs to the calling
    // thread. Time stamps of 2000 to 2999 are later than the 1000 stored by the fill.
    auto save = [&](httplib::Client& client, std::mt19937& random) {
        const std::string& token = tokens[random() % tokens.size()];
        nlohmann::json stars = nlohmann::json::array();
        for (int i = 0; i < 40; ++i) stars.push_back(static_cast<int>(random() % 4));
        const nlohmann::json body = {{"time_stamp", 2000 + random() % 1000},
                                     {"coins", random() % 500},
                                     {"progress_list", stars},
                                     {"unlocked_level", 40}};
        auto res = client.Post("/rest/v1/rpc/save_progress", {{"Authorization", "Bearer " + token}},
                               body.dump(), "application/json");
        return res && res->status == 200;
    };
    auto top = [&](httplib::Client& client, std::mt19937&) {
        auto res =
            client.Get("/rest/v1/leaderboard?select=account_id,user_name,score&order=score.desc&limit=50");
        // The size check rejects a 200 answer that carries an empty or nearly empty list.
        return res && res->status == 200 && res->body.size() > 100;
    };

    std::printf("players: %d (filled in %.1f s), requests per case: %d, loopback\n", players, fillSeconds,
                requests);
    // The cases run one after another on the same database, so later ones see the uploads of
    // earlier ones.
    for (int clients : {1, 8}) {
        const Percentiles s = Of(Measure(clients, requests, port, save));
        const Percentiles t = Of(Measure(clients, requests, port, top));
        std::printf(
            "%d client(s): save_progress p50 %.2f ms p95 %.2f ms p99 %.2f ms | top 50 p50 %.2f ms p95 %.2f "
            "ms p99 %.2f ms\n",
            clients, s.p50, s.p95, s.p99, t.p50, t.p95, t.p99);
    }
    return 0;
}
