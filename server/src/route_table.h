#pragma once
#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

#include "http_reply.h"

namespace PeaksCloud {

struct Route {
    std::string method;  // "GET" or "POST"
    std::string path;    // exact
    std::function<Reply(const httplib::Request&)> handler;
};

// Serves exactly these routes; everything else is 404 in the same error shape.
void Install(httplib::Server& server, std::vector<Route> routes);

}  // namespace PeaksCloud
