/*
 * A cursor over argv shared by the subcommands: Next moves to an option, Is tests it, and Value or
 * Number consumes the argument after it. Failures are printed here, so a caller just returns its
 * exit code.
 */
#pragma once
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Walks a subcommand's arguments; reports its own errors as "peaks-sim NAME: ...".
class CommandLine {
public:
    CommandLine(const char* name, int argc, char** argv) : name_(name), argc_(argc), argv_(argv) {}

    // The cursor starts on the subcommand's name, so Next must succeed once before Arg is read.
    bool Next() { return ++i_ < argc_; }
    std::string_view Arg() const { return argv_[i_]; }
    bool Is(std::string_view option) const { return Arg() == option; }
    bool IsHelp() const { return Is("--help") || Is("-h"); }

    // The value after the current option, or nothing (reported) when it is missing.
    std::optional<std::string> Value(const char* what) {
        if (i_ + 1 >= argc_) {
            Fail(std::string(Arg()) + " needs " + what);
            return std::nullopt;
        }
        return std::string(argv_[++i_]);
    }
    template <typename T>
    std::optional<T> Number(const char* what, T lo, T hi) {
        // Copied first, because Value moves the cursor off the option that the message names.
        const std::string option(Arg());
        auto text = Value(what);
        if (!text) return std::nullopt;
        T value{};
        const char* end = text->data() + text->size();
        auto [ptr, ec] = std::from_chars(text->data(), end, value);
        // The whole text must be a number in range: "12x" stops before the end and is refused.
        if (ec != std::errc() || ptr != end || value < lo || value > hi) {
            Fail(option + " needs " + what + ", not '" + *text + "'");
            return std::nullopt;
        }
        return value;
    }

    void Fail(const std::string& text) const {
        std::fprintf(stderr, "peaks-sim %s: %s\n", name_, text.c_str());
    }
    void Unknown() const { Fail("unknown option '" + std::string(Arg()) + "' (see --help)"); }

private:
    const char* name_;
    int argc_;
    char** argv_;
    int i_ = 0;
};
