#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvane::Services {

// A record member of the wrong type or range, or a text that is no record at all. `member` is the
// path from the record's root ("levels[3].cards[7].cardID"); `file` names where the text came from.
// The message joins what is known: "levels.json: levels[3].cards[7].cardID: value 4294967301 is
// out of range".
class JsonRecordError : public std::runtime_error {
public:
    JsonRecordError(std::string member, std::string problem);
    JsonRecordError(std::string file, std::string member, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& member() const { return member_; }
    const std::string& problem() const { return problem_; }
    // The same error one level further out ("count" inside "items[2]").
    JsonRecordError Under(std::string_view segment) const;
    // The same error, naming the file it was read from.
    JsonRecordError InFile(std::string file) const;

private:
    std::string file_;
    std::string member_;
    std::string problem_;
};

}  // namespace Orvane::Services
