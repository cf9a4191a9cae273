#include "http_reply.h"

namespace PeaksCloud {

Reply ErrorReply(int status, const std::string& code, const std::string& message) {
    return {status, nlohmann::json{{"code", code}, {"message", message}}.dump()};
}

Reply FromFailure(const QueryResult& result, bool anonymous) {
    const std::string& state = result.sqlstate;
    int status = 500;
    if (state == "42501")
        status = anonymous ? 401 : 403;
    else if (state.rfind("22", 0) == 0 || state.rfind("23", 0) == 0 || state == "P0001")
        status = 400;
    if (state == "23505") status = 409;
    if (state.rfind("08", 0) == 0) status = 503;
    return ErrorReply(status, state, result.message);
}

Reply FromValue(const QueryResult& result, bool anonymous, const std::string& empty) {
    if (!result.ok) return FromFailure(result, anonymous);
    return {200, result.value.value_or(empty)};
}

}  // namespace PeaksCloud
