/*
 * Plays a small login provider from accounts read once out of a JSON fixture. Login looks up an
 * account by id and issues a signed token with that id as its subject; the profile route passes
 * the bearer token through `Check`, which leads back to the account. The account list is filled in
 * the constructor and only read afterwards, so the handlers share it without changing it.
 */
#include "social_stand_in.h"

#include <fstream>
#include <stdexcept>

#include "request_identity.h"

namespace PeaksCloud {
namespace {

constexpr std::chrono::seconds kProviderTokenLifetime{300};

// Throws on the first entry that breaks the shape, so a bad fixture stops construction instead of
// leaving a partly filled list. An id must have 1 to 128 bytes.
SocialAccount ParseAccount(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("name") ||
        !entry["name"].is_string())
        throw std::runtime_error("social fixture: each account needs a string id and name");
    SocialAccount account{entry["id"].get<std::string>(), entry["name"].get<std::string>(), std::nullopt};
    if (account.id.empty() || account.id.size() > 128) throw std::runtime_error("social fixture: bad id");
    // A missing or null list leaves `friends` unset, while `[]` sets it to an empty vector. `Me`
    // shows the two differently, so don't merge them.
    if (entry.contains("friends") && !entry["friends"].is_null()) {
        account.friends.emplace();
        for (const auto& f : entry.at("friends")) {
            if (!f.is_string()) throw std::runtime_error("social fixture: friends are ids");
            account.friends->push_back(f.get<std::string>());
        }
    }
    return account;
}

}  // namespace

SocialStandIn::SocialStandIn(const std::string& fixtureFile, std::string providerKey)
    : tokens_(std::move(providerKey)) {
    std::ifstream in(fixtureFile);
    if (!in) throw std::runtime_error("social fixture missing: " + fixtureFile);
    // With exceptions switched off, broken JSON gives a discarded value, which fails the object
    // test below.
    const nlohmann::json fixture = nlohmann::json::parse(in, nullptr, false);
    if (!fixture.is_object() || !fixture.contains("accounts") || !fixture["accounts"].is_array())
        throw std::runtime_error("social fixture: expected {\"accounts\": [...]}");
    for (const auto& entry : fixture["accounts"]) accounts_.push_back(ParseAccount(entry));
}

// The handlers capture `this`, so this object must outlive the server they are installed on, and
// must not be moved.
std::vector<Route> SocialStandIn::Routes() {
    return {
        {"GET", "/social/v1/accounts", [this](const httplib::Request&) { return Accounts(); }},
        {"POST", "/social/v1/login", [this](const httplib::Request& r) { return Login(r); }},
        {"GET", "/social/v1/me", [this](const httplib::Request& r) { return Me(r); }},
    };
}

// The pointer leads into `accounts_` and holds only while that vector doesn't change. When two
// accounts have the same id, the first one wins.
const SocialAccount* SocialStandIn::Find(const std::string& id) const {
    for (const auto& a : accounts_)
        if (a.id == id) return &a;
    return nullptr;
}

std::optional<SocialAccount> SocialStandIn::Check(const std::string& providerToken) const {
    const auto claims = tokens_.Verify(providerToken);
    // The signature alone doesn't tell what a token was made for, so the issuer must match too.
    if (!claims || claims->value("iss", "") != kIssuer) return std::nullopt;
    // `Verify` has already made sure that `sub` is a string, so it can be read without a test. The
    // account itself may still be unknown.
    const SocialAccount* account = Find((*claims)["sub"].get<std::string>());
    if (!account) return std::nullopt;
    return *account;
}

Reply SocialStandIn::Accounts() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : accounts_) list.push_back({{"id", a.id}, {"name", a.name}});
    return {200, list.dump()};
}

// A malformed body gets 400 and an unknown id 404. `expires_in` comes from the same constant as
// the token's lifetime, so the two can't drift apart.
Reply SocialStandIn::Login(const httplib::Request& req) const {
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string())
        return ErrorReply(400, "social", "body must be {\"id\": ...}");
    const SocialAccount* account = Find(body["id"].get<std::string>());
    if (!account) return ErrorReply(404, "social", "no such account");
    const std::string token = tokens_.Issue({{"iss", kIssuer}, {"sub", account->id}}, kProviderTokenLifetime);
    return {200,
            nlohmann::json{{"access_token", token}, {"expires_in", kProviderTokenLifetime.count()}}.dump()};
}

Reply SocialStandIn::Me(const httplib::Request& req) const {
    const auto account = Check(BearerToken(req.get_header_value("Authorization")));
    if (!account) return ErrorReply(401, "social", "invalid provider token");
    nlohmann::json profile = {{"id", account->id}, {"name", account->name}};
    // Friends ["b"] become {"friends": {"data": [{"id": "b"}]}}. An empty list still yields an
    // empty `data` array, while an unset one leaves out the key.
    if (account->friends) {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& f : *account->friends) data.push_back({{"id", f}});
        profile["friends"] = {{"data", data}};
    }
    return {200, profile.dump()};
}

}  // namespace PeaksCloud
