#pragma once
#include <string>
#include <string_view>

namespace Orvane::Services {

// Where the game may send a request: https anywhere (with the peer's certificate and name
// checked), plain http only to this machine (127.0.0.0/8, localhost, [::1]). Empty when the
// address is allowed, else why not.
std::string UrlRefusal(std::string_view url);

}  // namespace Orvane::Services
