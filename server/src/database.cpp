#include "database.h"

#include <stdexcept>

namespace PeaksCloud {

Database::Database(std::string conninfo, int connections) : conninfo_(std::move(conninfo)) {
    for (int i = 0; i < connections; ++i) {
        PGconn* conn = PQconnectdb(conninfo_.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            for (PGconn* c : all_) PQfinish(c);
            throw std::runtime_error("database connection failed: " + why);
        }
        all_.push_back(conn);
        idle_.push_back(conn);
    }
}

Database::~Database() {
    for (PGconn* c : all_) PQfinish(c);
}

PGconn* Database::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    PGconn* conn = idle_.back();
    idle_.pop_back();
    lock.unlock();
    if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);  // the server restarted or dropped us
    return conn;
}

void Database::Release(PGconn* conn) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(conn);
    }
    available_.notify_one();
}

QueryResult Database::Exec(PGconn* conn, const std::string& sql,
                           const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* res = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
    QueryResult out;
    const ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        out.ok = true;
        if (status == PGRES_TUPLES_OK && PQntuples(res) > 0 && PQnfields(res) > 0 && !PQgetisnull(res, 0, 0))
            out.value = PQgetvalue(res, 0, 0);
    } else {
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        out.sqlstate = state ? state : "08000";
        out.message = primary ? primary : PQerrorMessage(conn);
    }
    PQclear(res);
    return out;
}

QueryResult Database::Begin(PGconn* conn, const std::string& role, const std::string& claims) {
    QueryResult begun = Exec(conn, "BEGIN", {});
    if (!begun.ok) return begun;
    return Exec(conn, "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                {role, claims});
}

QueryResult Database::End(PGconn* conn, bool commit) {
    return Exec(conn, commit ? "COMMIT" : "ROLLBACK", {});
}

}  // namespace PeaksCloud
