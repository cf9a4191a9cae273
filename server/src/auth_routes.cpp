#include "auth_routes.h"

#include "request_identity.h"

namespace PeaksCloud {
namespace {

constexpr const char* kAdmin = "auth_admin";
constexpr const char* kNoClaims = "{}";
constexpr const char* kRefreshLifetime = "30 days";

Reply Unauthorized(const std::string& message) {
    return ErrorReply(401, "invalid_grant", message);
}

}  // namespace

std::string BoundedName(const std::string& name) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size() && chars < 64;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > name.size()) break;  // not UTF-8: keep what came before
        const bool control =
            c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0);
        if (!control) {
            out.append(name, i, len);
            ++chars;
        }
        i += len;
    }
    return out;
}

std::vector<Route> AuthRoutes::Routes() {
    return {
        {"POST", "/auth/v1/token", [this](const httplib::Request& r) { return Token(r); }},
        {"POST", "/auth/v1/logout", [this](const httplib::Request& r) { return Logout(r); }},
    };
}

Reply AuthRoutes::Token(const httplib::Request& req) const {
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return ErrorReply(400, "invalid_request", "body must be a JSON object");
    const std::string grant = req.get_param_value("grant_type");
    if (grant == "id_token") return FromProvider(body);
    if (grant == "refresh_token") return FromRefresh(body);
    return ErrorReply(400, "unsupported_grant_type", "grant_type must be id_token or refresh_token");
}

Reply AuthRoutes::Session(Transaction& tx, const std::string& accountId, const std::string& socialId) const {
    const std::string refresh = RandomToken();
    tx.Query(
        "INSERT INTO auth.refresh_tokens (token_hash, account_id, expires_at) "
        "VALUES (sha256(convert_to($1, 'UTF8')), $2::uuid, now() + $3::interval)",
        {refresh, accountId, std::string(kRefreshLifetime)});
    const std::string access = access_.Issue({{"sub", accountId}, {"role", "player"}}, kAccessLifetime);
    return {200, nlohmann::json{{"access_token", access},
                                {"token_type", "bearer"},
                                {"expires_in", kAccessLifetime.count()},
                                {"refresh_token", refresh},
                                {"user", {{"id", accountId}, {"social_id", socialId}}}}
                     .dump()};
}

Reply AuthRoutes::FromProvider(const nlohmann::json& body) const {
    if (!social_ || body.value("provider", "") != "social" || !body.contains("id_token") ||
        !body["id_token"].is_string())
        return ErrorReply(400, "invalid_request", "unknown provider");
    const auto account = social_->Check(body["id_token"].get<std::string>());
    if (!account) return Unauthorized("provider token refused");
    const std::string name = BoundedName(account->name);
    Reply reply;
    QueryResult result = db_.Run(kAdmin, kNoClaims, [&](Transaction& tx) {
        QueryResult id = tx.Query(
            "INSERT INTO auth.accounts (provider, provider_id, name) VALUES ('social', $1, $2) "
            "ON CONFLICT (provider, provider_id) DO UPDATE SET name = excluded.name RETURNING id",
            {account->id, name.empty() ? std::nullopt : std::optional<std::string>(name)});
        if (!id.ok || !id.value) return false;
        reply = Session(tx, *id.value, account->id);
        return true;
    });
    if (!result.ok) return FromFailure(result, true);
    return reply;
}

Reply AuthRoutes::FromRefresh(const nlohmann::json& body) const {
    if (!body.contains("refresh_token") || !body["refresh_token"].is_string())
        return ErrorReply(400, "invalid_request", "refresh_token missing");
    const std::string presented = body["refresh_token"].get<std::string>();
    if (presented.empty() || presented.size() > 256) return Unauthorized("refresh token refused");
    Reply reply = Unauthorized("refresh token refused");
    QueryResult result = db_.Run(kAdmin, kNoClaims, [&](Transaction& tx) {
        // Used up in the same statement that checks it: two refreshes with one token, one wins.
        QueryResult used = tx.Query(
            "UPDATE auth.refresh_tokens t SET revoked = true FROM auth.accounts a "
            "WHERE t.token_hash = sha256(convert_to($1, 'UTF8')) AND NOT t.revoked AND t.expires_at > now() "
            "AND a.id = t.account_id RETURNING json_build_object('id', a.id, 'social_id', "
            "a.provider_id)::text",
            {presented});
        if (!used.ok) return false;
        if (!used.value) {
            // A used token coming back means it leaked: end every session of that account.
            tx.Query(
                "UPDATE auth.refresh_tokens SET revoked = true WHERE account_id = "
                "(SELECT account_id FROM auth.refresh_tokens WHERE token_hash = sha256(convert_to($1, "
                "'UTF8')) AND revoked)",
                {presented});
            return true;
        }
        const nlohmann::json account = nlohmann::json::parse(*used.value);
        reply = Session(tx, account["id"].get<std::string>(), account["social_id"].get<std::string>());
        return true;
    });
    if (!result.ok) return FromFailure(result, true);
    return reply;
}

Reply AuthRoutes::Logout(const httplib::Request& req) const {
    Reply refusal;
    const auto who = Identify(req.get_header_value("Authorization"), access_, refusal);
    if (!who) return refusal;
    if (who->anonymous()) return Unauthorized("sign in first");
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    const std::string presented = body.is_object() ? body.value("refresh_token", "") : "";
    QueryResult result = db_.Run(kAdmin, kNoClaims, [&](Transaction& tx) {
        tx.Query(
            "UPDATE auth.refresh_tokens SET revoked = true WHERE account_id = $1::uuid "
            "AND ($2 = '' OR token_hash = sha256(convert_to($2, 'UTF8')))",
            {who->accountId, presented});
        return true;
    });
    if (!result.ok) return FromFailure(result, false);
    return {204, ""};
}

}  // namespace PeaksCloud
