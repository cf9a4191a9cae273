#pragma once
#include <vector>

#include "database.h"
#include "route_table.h"
#include "token_service.h"

namespace PeaksCloud {

// The data routes: the player's own record, the merging upload, the board and the player's row.
class RestRoutes {
public:
    RestRoutes(Database& db, const TokenService& access) : db_(db), access_(access) {}
    std::vector<Route> Routes();

    Reply Users(const httplib::Request& req) const;
    Reply SaveProgress(const httplib::Request& req) const;
    Reply Leaderboard(const httplib::Request& req) const;
    Reply UpsertLeaderboard(const httplib::Request& req) const;

private:
    Database& db_;
    const TokenService& access_;
};

}  // namespace PeaksCloud
