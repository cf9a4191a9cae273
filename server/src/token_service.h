#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace PeaksCloud {

// Signs and checks HS256 tokens with one key. A token is accepted only when its signature holds
// under that key, its header names HS256 (libjwt verifies whatever algorithm the header names,
// "none" included, so the name is checked after decoding), and it has not expired.
class TokenService {
public:
    explicit TokenService(std::string key);

    std::string Issue(const nlohmann::json& claims, std::chrono::seconds lifetime) const;
    // The token's claims, or nothing when it is not one of ours or no longer valid.
    std::optional<nlohmann::json> Verify(const std::string& token) const;

private:
    std::string key_;
};

// The key in a secret file: at least 32 bytes, readable by its owner alone. Throws otherwise.
std::string ReadSecretFile(const std::string& path);

// 32 random bytes, base64url without padding: refresh tokens.
std::string RandomToken();

}  // namespace PeaksCloud
