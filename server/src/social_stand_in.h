#pragma once
#include <optional>
#include <string>
#include <vector>

#include "route_table.h"
#include "token_service.h"

namespace PeaksCloud {

struct SocialAccount {
    std::string id;
    std::string name;
    std::optional<std::vector<std::string>> friends;  // absent: the profile lists no friends at all
};

// A local stand-in for a social login provider, for play and tests on one machine: fixture
// accounts, a login that hands out a short-lived provider token, and the profile read with it.
class SocialStandIn {
public:
    // The fixture: {"accounts": [{"id": "...", "name": "...", "friends": ["id", ...]}]}.
    // Throws when it is not of that shape.
    SocialStandIn(const std::string& fixtureFile, std::string providerKey);

    std::vector<Route> Routes();
    // The social id and name a provider token vouches for.
    std::optional<SocialAccount> Check(const std::string& providerToken) const;

    static constexpr const char* kIssuer = "peaks-social";

private:
    const SocialAccount* Find(const std::string& id) const;
    Reply Accounts() const;
    Reply Login(const httplib::Request& req) const;
    Reply Me(const httplib::Request& req) const;

    std::vector<SocialAccount> accounts_;
    TokenService tokens_;
};

}  // namespace PeaksCloud
