#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "database.h"

namespace PeaksCloud {

struct Reply {
    int status = 200;
    std::string body;  // JSON text
};

// An error in the shape clients of this grammar read: {"code", "message"}.
Reply ErrorReply(int status, const std::string& code, const std::string& message);
// A failed statement as an HTTP answer: policy and permission refusals are 401 for anonymous
// requests and 403 otherwise, bad values 400, conflicts 409, anything else 500.
Reply FromFailure(const QueryResult& result, bool anonymous);
// A statement's JSON value, or `empty` when it gave no row.
Reply FromValue(const QueryResult& result, bool anonymous, const std::string& empty = "[]");

}  // namespace PeaksCloud
