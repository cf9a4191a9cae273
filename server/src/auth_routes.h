#pragma once
#include <string>
#include <vector>

#include "database.h"
#include "route_table.h"
#include "social_stand_in.h"
#include "token_service.h"

namespace PeaksCloud {

// The token endpoint: a provider's token or a refresh token in, a 15-minute access token and a
// new refresh token out (the presented refresh token is used up); and log-out, which revokes one.
class AuthRoutes {
public:
    AuthRoutes(Database& db, const TokenService& access, const SocialStandIn* social)
        : db_(db), access_(access), social_(social) {}
    std::vector<Route> Routes();

    static constexpr std::chrono::seconds kAccessLifetime{900};

private:
    Reply Token(const httplib::Request& req) const;
    Reply FromProvider(const nlohmann::json& body) const;
    Reply FromRefresh(const nlohmann::json& body) const;
    Reply Logout(const httplib::Request& req) const;
    // Stores a fresh refresh token for the account inside `tx` and answers with both tokens.
    Reply Session(Transaction& tx, const std::string& accountId, const std::string& socialId) const;

    Database& db_;
    const TokenService& access_;
    const SocialStandIn* social_;
};

// A provider's display name made safe to store: control characters dropped, at most 64
// characters; empty when nothing is left.
std::string BoundedName(const std::string& name);

}  // namespace PeaksCloud
