#pragma once
#include <optional>
#include <string>

#include "http_reply.h"
#include "token_service.h"

namespace PeaksCloud {

// Who a request is, from its bearer token: anonymous without one, the token's player with a
// valid one; a present but invalid token is refused, never downgraded to anonymous.
struct RequestIdentity {
    std::string role = "anon";
    std::string claims = R"({"role":"anon"})";
    std::string accountId;  // empty when anonymous
    bool anonymous() const { return accountId.empty(); }
};

// The bearer token of an Authorization header value ("" when none).
std::string BearerToken(const std::string& header);

// The identity, or the 401 answer to give instead.
std::optional<RequestIdentity> Identify(const std::string& authorizationHeader, const TokenService& tokens,
                                        Reply& refusal);

}  // namespace PeaksCloud
