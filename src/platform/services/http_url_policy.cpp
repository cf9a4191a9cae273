/*
 * Decides from the text of an address alone whether a request may go out. UrlRefusal splits off
 * the scheme, cuts the authority down to its host, and only for plain http asks whether that host
 * is this machine. No name is looked up.
 */
#include "platform/services/http_url_policy.h"

#include <algorithm>
#include <cctype>

namespace Orvane::Services {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsLoopbackV4(std::string_view host) {
    // Four decimal parts, the first 127.
    int parts = 0, value = -1;
    int first = -1;
    // Runs one step past the end so that the last part is closed like the others. A value of -1
    // marks a part without digits, so "127..0.1" is refused.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0) first = value;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(host[i]))) {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
            // Checked at every digit, so a long run of digits can't overflow the int.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

// The host of an authority "user@host:port" / "[v6]:port".
std::string HostOf(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(0, close + 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

}  // namespace

std::string UrlRefusal(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return "not an absolute address";
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::string host = Lower(HostOf(rest.substr(0, rest.find_first_of("/?#"))));
    if (host.empty()) return "no host";
    if (scheme == "https") return "";
    if (scheme != "http") return "only http and https";
    if (host == "localhost" || host == "[::1]" || IsLoopbackV4(host)) return "";
    return "plain http only to this machine; use https";
}

}  // namespace Orvane::Services
