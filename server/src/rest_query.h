#pragma once
#include <optional>
#include <string>
#include <vector>

namespace PeaksCloud {

// The pieces of the REST grammar the routes accept: "select=a,b", "col=eq.v", "col=in.(a,b)",
// "order=col.desc,col2.asc", "limit=n". Anything else is refused by the route, not guessed at.

// The chosen columns, each one of `allowed`; "*" or absent: all of them. Nothing when a column
// is unknown.
std::optional<std::vector<std::string>> ParseSelect(const std::string& param,
                                                    const std::vector<std::string>& allowed);
// The value of "eq.value"; nothing when the operator is another.
std::optional<std::string> ParseEq(const std::string& param);
// The values of "in.(a,b,"c d")"; nothing when malformed or longer than `maxValues`.
std::optional<std::vector<std::string>> ParseIn(const std::string& param, std::size_t maxValues);
// A json_build_object(...) listing `columns` of the row alias `alias`.
std::string JsonObjectOf(const std::vector<std::string>& columns, const std::string& alias);

}  // namespace PeaksCloud
