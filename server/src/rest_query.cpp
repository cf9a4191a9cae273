#include "rest_query.h"

#include <algorithm>
#include <sstream>

namespace PeaksCloud {

std::optional<std::vector<std::string>> ParseSelect(const std::string& param,
                                                    const std::vector<std::string>& allowed) {
    if (param.empty() || param == "*") return allowed;
    std::vector<std::string> columns;
    std::stringstream in(param);
    std::string column;
    while (std::getline(in, column, ',')) {
        if (std::find(allowed.begin(), allowed.end(), column) == allowed.end()) return std::nullopt;
        if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
    }
    if (columns.empty()) return std::nullopt;
    return columns;
}

std::optional<std::string> ParseEq(const std::string& param) {
    if (param.rfind("eq.", 0) != 0) return std::nullopt;
    return param.substr(3);
}

std::optional<std::vector<std::string>> ParseIn(const std::string& param, std::size_t maxValues) {
    if (param.rfind("in.(", 0) != 0 || param.back() != ')') return std::nullopt;
    const std::string inner = param.substr(4, param.size() - 5);
    std::vector<std::string> values;
    std::string current;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (quoted) {
            if (c == '\\' && i + 1 < inner.size())
                current += inner[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"' && current.empty()) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            if (current.empty() && !wasQuoted) return std::nullopt;
            values.push_back(current);
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    if (quoted) return std::nullopt;
    if (!current.empty() || wasQuoted) values.push_back(current);
    if (values.size() > maxValues) return std::nullopt;
    return values;
}

std::string JsonObjectOf(const std::vector<std::string>& columns, const std::string& alias) {
    std::string out = "json_build_object(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ", ";
        out += "'" + columns[i] + "', " + alias + "." + columns[i];
    }
    return out + ")";
}

}  // namespace PeaksCloud
