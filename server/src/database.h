#pragma once
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace PeaksCloud {

// What one statement gave: its first column of the first row (the routes build their JSON in
// SQL), or the server's error code and message.
struct QueryResult {
    bool ok = false;
    std::optional<std::string> value;  // absent: no row, or SQL null
    std::string sqlstate;
    std::string message;
};

// A request's transaction: the role and the verified claims are set for it alone, as the
// front-ends of this kind of schema do, so the database's policies see who is asking.
class Transaction {
public:
    virtual ~Transaction() = default;
    virtual QueryResult Query(const std::string& sql,
                              const std::vector<std::optional<std::string>>& params) = 0;
};

// A fixed set of connections shared by the request threads. The front keeps no other state.
class Database {
public:
    Database(std::string conninfo, int connections);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `body` in one transaction as `role` with `claims` (JSON text); commits when every
    // statement succeeded and `body` returns true, else rolls back. The failing result comes back.
    template <class Body>
    QueryResult Run(const std::string& role, const std::string& claims, Body&& body);

private:
    class Lease;
    PGconn* Acquire();
    void Release(PGconn* conn);
    QueryResult Begin(PGconn* conn, const std::string& role, const std::string& claims);
    static QueryResult Exec(PGconn* conn, const std::string& sql,
                            const std::vector<std::optional<std::string>>& params);
    static QueryResult End(PGconn* conn, bool commit);

    std::string conninfo_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<PGconn*> idle_;
    std::vector<PGconn*> all_;
    friend class ConnTransaction;
};

class ConnTransaction final : public Transaction {
public:
    explicit ConnTransaction(PGconn* conn) : conn_(conn) {}
    QueryResult Query(const std::string& sql,
                      const std::vector<std::optional<std::string>>& params) override {
        last = Database::Exec(conn_, sql, params);
        if (!last.ok) failed = true;
        return last;
    }
    bool failed = false;
    QueryResult last;

private:
    PGconn* conn_;
};

template <class Body>
QueryResult Database::Run(const std::string& role, const std::string& claims, Body&& body) {
    PGconn* conn = Acquire();
    QueryResult begun = Begin(conn, role, claims);
    if (!begun.ok) {
        End(conn, false);
        Release(conn);
        return begun;
    }
    ConnTransaction tx(conn);
    const bool wanted = body(static_cast<Transaction&>(tx));
    const bool commit = wanted && !tx.failed;
    QueryResult ended = End(conn, commit);
    Release(conn);
    if (tx.failed) return tx.last;
    if (!ended.ok) return ended;  // a commit the server refused is a failed request
    QueryResult done = tx.last;
    done.ok = true;
    return done;
}

}  // namespace PeaksCloud
