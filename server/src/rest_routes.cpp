#include "rest_routes.h"

#include "request_identity.h"
#include "rest_query.h"

namespace PeaksCloud {
namespace {

using Params = std::vector<std::optional<std::string>>;

const std::vector<std::string> kUserColumns = {"account_id", "time_stamp", "coins", "progress_list",
                                               "unlocked_level"};
const std::vector<std::string> kBoardColumns = {"account_id", "social_id", "user_name", "score"};
constexpr int kMaxBoardRows = 100;
constexpr std::size_t kMaxFriends = 1000;

Reply BadRequest(const std::string& message) {
    return ErrorReply(400, "PGRST100", message);
}

// Runs one statement for the request's identity and answers with its JSON.
Reply RunOne(Database& db, const RequestIdentity& who, const std::string& sql, const Params& params,
             const std::string& empty = "[]", int status = 200) {
    QueryResult result = db.Run(who.role, who.claims, [&](Transaction& tx) {
        tx.Query(sql, params);
        return true;
    });
    Reply reply = FromValue(result, who.anonymous(), empty);
    if (reply.status == 200) reply.status = status;
    return reply;
}

std::optional<std::string> IntegerText(const nlohmann::json& body, const char* key) {
    if (!body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
    return std::to_string(body[key].get<std::int64_t>());
}

// {1,2,3} from a JSON array of small integers.
std::optional<std::string> StarsArray(const nlohmann::json& body) {
    if (!body.contains("progress_list") || !body["progress_list"].is_array()) return std::nullopt;
    const auto& list = body["progress_list"];
    if (list.size() > 5000) return std::nullopt;
    std::string out = "{";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number_integer()) return std::nullopt;
        if (i) out += ",";
        out += std::to_string(list[i].get<std::int64_t>());
    }
    return out + "}";
}

bool OnlyKnownParams(const httplib::Request& req, const std::vector<std::string>& known) {
    for (const auto& [name, value] : req.params)
        if (std::find(known.begin(), known.end(), name) == known.end()) return false;
    return true;
}

}  // namespace

std::vector<Route> RestRoutes::Routes() {
    return {
        {"GET", "/rest/v1/users", [this](const httplib::Request& r) { return Users(r); }},
        {"POST", "/rest/v1/rpc/save_progress", [this](const httplib::Request& r) { return SaveProgress(r); }},
        {"GET", "/rest/v1/leaderboard", [this](const httplib::Request& r) { return Leaderboard(r); }},
        {"POST", "/rest/v1/leaderboard", [this](const httplib::Request& r) { return UpsertLeaderboard(r); }},
    };
}

Reply RestRoutes::Users(const httplib::Request& req) const {
    Reply refusal;
    const auto who = Identify(req.get_header_value("Authorization"), access_, refusal);
    if (!who) return refusal;
    if (!OnlyKnownParams(req, {"select", "account_id"})) return BadRequest("unknown parameter");
    const auto columns = ParseSelect(req.get_param_value("select"), kUserColumns);
    if (!columns) return BadRequest("unknown column");
    std::string sql = "SELECT coalesce(json_agg(" + JsonObjectOf(*columns, "u") + "), '[]') FROM api.users u";
    Params params;
    if (req.has_param("account_id")) {
        const auto id = ParseEq(req.get_param_value("account_id"));
        if (!id) return BadRequest("account_id takes eq.");
        sql += " WHERE u.account_id = $1::uuid";
        params.push_back(*id);
    }
    return RunOne(db_, *who, sql, params);
}

Reply RestRoutes::SaveProgress(const httplib::Request& req) const {
    Reply refusal;
    const auto who = Identify(req.get_header_value("Authorization"), access_, refusal);
    if (!who) return refusal;
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return BadRequest("body must be a JSON object");
    const auto timeStamp = IntegerText(body, "time_stamp");
    const auto coins = IntegerText(body, "coins");
    const auto unlocked = IntegerText(body, "unlocked_level");
    const auto stars = StarsArray(body);
    if (!timeStamp || !coins || !unlocked || !stars)
        return BadRequest("time_stamp, coins, progress_list, unlocked_level");
    return RunOne(
        db_, *who,
        "SELECT coalesce(json_agg(" + JsonObjectOf(kUserColumns, "r") +
            "), '[]') FROM api.save_progress($1::bigint, $2::integer, $3::smallint[], $4::integer) r",
        {*timeStamp, *coins, *stars, *unlocked});
}

Reply RestRoutes::Leaderboard(const httplib::Request& req) const {
    Reply refusal;
    const auto who = Identify(req.get_header_value("Authorization"), access_, refusal);
    if (!who) return refusal;
    if (!OnlyKnownParams(req, {"select", "order", "limit", "social_id", "account_id"}))
        return BadRequest("unknown parameter");
    const auto columns = ParseSelect(req.get_param_value("select"), kBoardColumns);
    if (!columns) return BadRequest("unknown column");
    const std::string order = req.get_param_value("order");
    if (!order.empty() && order != "score.desc" && order != "score.desc,account_id.asc")
        return BadRequest("order");
    int limit = kMaxBoardRows;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
            return BadRequest("limit");
        limit = std::min(std::stoi(text), kMaxBoardRows);
    }
    std::string where;
    Params params;
    if (req.has_param("social_id")) {
        const auto ids = ParseIn(req.get_param_value("social_id"), kMaxFriends);
        if (!ids) return BadRequest("social_id takes in.(...)");
        params.push_back(nlohmann::json(*ids).dump());
        where += " AND l.social_id = ANY (ARRAY(SELECT json_array_elements_text($" +
                 std::to_string(params.size()) + "::json)))";
    }
    if (req.has_param("account_id")) {
        const auto id = ParseEq(req.get_param_value("account_id"));
        if (!id) return BadRequest("account_id takes eq.");
        params.push_back(*id);
        where += " AND l.account_id = $" + std::to_string(params.size()) + "::uuid";
    }
    // Ties are broken by account id, so every reader sees the same top rows.
    const std::string sql =
        "SELECT coalesce(json_agg(" + JsonObjectOf(*columns, "t") +
        " ORDER BY t.score DESC, t.account_id), '[]') FROM (SELECT * FROM api.leaderboard l WHERE true" +
        where + " ORDER BY l.score DESC, l.account_id LIMIT " + std::to_string(limit) + ") t";
    return RunOne(db_, *who, sql, params);
}

Reply RestRoutes::UpsertLeaderboard(const httplib::Request& req) const {
    Reply refusal;
    const auto who = Identify(req.get_header_value("Authorization"), access_, refusal);
    if (!who) return refusal;
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("user_name") || !body["user_name"].is_string())
        return BadRequest("body must be an object with user_name");
    for (const auto& [key, value] : body.items())
        if (key != "user_name" && key != "account_id")
            return BadRequest("only user_name (and account_id) are written");
    std::optional<std::string> account;
    if (body.contains("account_id")) {
        if (!body["account_id"].is_string()) return BadRequest("account_id");
        account = body["account_id"].get<std::string>();
    }
    const bool merge =
        req.get_header_value("Prefer").find("resolution=merge-duplicates") != std::string::npos;
    std::string sql =
        "WITH w AS (INSERT INTO api.leaderboard AS l (account_id, user_name) "
        "VALUES (coalesce($1::uuid, auth.uid()), $2)";
    if (merge) sql += " ON CONFLICT (account_id) DO UPDATE SET user_name = excluded.user_name";
    sql += " RETURNING l.*) SELECT coalesce(json_agg(" + JsonObjectOf(kBoardColumns, "w") + "), '[]') FROM w";
    return RunOne(db_, *who, sql, {account, body["user_name"].get<std::string>()}, "[]", 201);
}

}  // namespace PeaksCloud
