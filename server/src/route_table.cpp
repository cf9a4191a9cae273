/*
 * Turns a table of routes into handlers on an httplib server. A matched request goes to the
 * route's handler, and the `Reply` it returns is written out as JSON by `Send`. Failures without a
 * body and exceptions that escape a handler end in that same function, so clients parse one error
 * shape.
 */
#include "route_table.h"

#include <exception>
#include <iostream>

namespace PeaksCloud {
namespace {

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
}

}  // namespace

void Install(httplib::Server& server, std::vector<Route> routes) {
    for (Route& route : routes) {
        // The handler is copied into the lambda because `routes` is gone once this function
        // returns, while the server keeps calling it.
        auto handler = [h = route.handler](const httplib::Request& req, httplib::Response& res) {
            Send(res, h(req));
        };
        // cpp-httplib patterns are regular expressions; the table's paths are literal.
        const std::string pattern = route.path;
        if (route.method == "GET")
            server.Get(pattern, handler);
        else
            server.Post(pattern, handler);
    }
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // An error reply made by a route also comes through here; its body is already set and must
        // survive.
        if (res.body.empty())
            Send(res,
                 ErrorReply(res.status, "PGRST000", res.status == 404 ? "no such route" : "bad request"));
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                std::cerr << "peaks-cloud: request failed: " << e.what() << "\n";
            } catch (...) {
            }
            // The exception's text goes to the log only; the client gets a fixed message.
            Send(res, ErrorReply(500, "PGRST000", "internal error"));
        });
}

}  // namespace PeaksCloud
