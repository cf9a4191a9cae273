/*
 * Issues and verifies signed JSON web tokens through libjwt, and supplies the secrets around them:
 * keys read from files and random strings. `Issue` stamps the times that `Verify` later holds
 * against the system clock, so moving the clock shortens or lengthens a token's life. Failures
 * while signing or reading a key throw, whereas a token that doesn't verify is an ordinary empty
 * result.
 */
#include "token_service.h"

#include <jwt.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace PeaksCloud {
namespace {

// Lets `unique_ptr` free the libjwt object on each way out, early returns and throws included.
struct JwtFree {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtFree>;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Collects bits and emits a character for every six; leftover bits are padded with zeros on the
// right. The single byte 0xFF gives 63, "_", then the last two bits shifted to 48, "w".
std::string Base64Url(const unsigned char* data, std::size_t size) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        buffer = (buffer << 8) | data[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
    return out;
}

}  // namespace

TokenService::TokenService(std::string key) : key_(std::move(key)) {
    if (key_.size() < 32) throw std::invalid_argument("token key shorter than 256 bits");
}

std::string TokenService::Issue(const nlohmann::json& claims, std::chrono::seconds lifetime) const {
    jwt_t* raw = nullptr;
    if (jwt_new(&raw) != 0) throw std::runtime_error("jwt_new failed");
    JwtPtr jwt(raw);
    nlohmann::json all = claims;
    const std::int64_t now = NowSeconds();
    // Written after the copy, so `iat` or `exp` values passed in by the caller are replaced.
    all["iat"] = now;
    all["exp"] = now + lifetime.count();
    if (jwt_add_grants_json(jwt.get(), all.dump().c_str()) != 0 ||
        jwt_set_alg(jwt.get(), JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(key_.data()),
                    static_cast<int>(key_.size())) != 0)
        throw std::runtime_error("token signing set-up failed");
    // libjwt allocates this text with malloc, hence `free` once it is copied.
    char* text = jwt_encode_str(jwt.get());
    if (!text) throw std::runtime_error("token signing failed");
    std::string token(text);
    std::free(text);
    return token;
}

std::optional<nlohmann::json> TokenService::Verify(const std::string& token) const {
    // Bounds the work before any decoding: a token over 4096 bytes is refused unread.
    if (token.empty() || token.size() > 4096) return std::nullopt;
    jwt_t* raw = nullptr;
    if (jwt_decode(&raw, token.c_str(), reinterpret_cast<const unsigned char*>(key_.data()),
                   static_cast<int>(key_.size())) != 0)
        return std::nullopt;
    JwtPtr jwt(raw);
    if (jwt_get_alg(jwt.get()) != JWT_ALG_HS256) return std::nullopt;
    char* grants = jwt_get_grants_json(jwt.get(), nullptr);
    if (!grants) return std::nullopt;
    nlohmann::json claims = nlohmann::json::parse(grants, nullptr, false);
    std::free(grants);
    if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number_integer())
        return std::nullopt;
    // The expiry second itself is already too late: issued at 1000 for 300 seconds, a token passes
    // at 1299 and fails at 1300.
    if (claims["exp"].get<std::int64_t>() <= NowSeconds()) return std::nullopt;
    // Callers read `sub` as a string without testing it, so this check is part of the contract.
    if (!claims.contains("sub") || !claims["sub"].is_string()) return std::nullopt;
    return claims;
}

std::string ReadSecretFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) throw std::runtime_error("secret file missing: " + path);
    // Any permission bit for group or others is refused: 0600 passes, 0640 leaves 040 and throws.
    if ((info.st_mode & 077) != 0)
        throw std::runtime_error("secret file must be readable by its owner only: " + path);
    std::ifstream in(path, std::ios::binary);
    // The bytes are taken as they are; a newline at the end of the file becomes part of the key.
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (key.size() < 32) throw std::runtime_error("secret file holds fewer than 32 bytes: " + path);
    return key;
}

// The 256 bits make 43 characters: 42 full groups of six and one for the last four bits.
std::string RandomToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no randomness for a token");
    return Base64Url(bytes, sizeof bytes);
}

}  // namespace PeaksCloud
