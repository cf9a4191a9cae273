#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/lifetime.h"

namespace Orvane::Services {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PATCH, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{10000};  // the whole exchange, connecting included
};

struct HttpResponse {
    bool transported = false;  // an HTTP answer arrived (any status); false: refused, unreachable, timed out
    long status = 0;
    std::string body;
    std::string error;  // why nothing arrived; never contains the request's headers or body
    bool ok() const { return transported && status >= 200 && status < 300; }
};

// The game's door to HTTP. Requests run off the game's thread; every answer, failures included,
// comes back on the game's thread, once, unless the caller's lifetime has ended by then.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Engine::Lifetime lifetime,
                      std::function<void(HttpResponse)> onDone) = 0;
    // Requests sent whose answer has not been handed back yet.
    virtual std::size_t inFlight() const = 0;
};

}  // namespace Orvane::Services
