#include "request_identity.h"

namespace PeaksCloud {

std::string BearerToken(const std::string& header) {
    static const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return "";
    return header.substr(prefix.size());
}

std::optional<RequestIdentity> Identify(const std::string& authorizationHeader, const TokenService& tokens,
                                        Reply& refusal) {
    RequestIdentity identity;
    if (authorizationHeader.empty()) return identity;
    const std::optional<nlohmann::json> claims = tokens.Verify(BearerToken(authorizationHeader));
    if (!claims || claims->value("role", "") != "player") {
        refusal = ErrorReply(401, "PGRST301", "JWT invalid");
        return std::nullopt;
    }
    identity.role = "player";
    identity.claims = claims->dump();
    identity.accountId = (*claims)["sub"].get<std::string>();
    return identity;
}

}  // namespace PeaksCloud
