// The command-line parser of the project's programs (the game, the server, the reliability and start-up
// programs): switches, flags that take a value, plain arguments in order and what follows "--", each
// declared once with what it does; anything else is refused with a message naming it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessark {

class CommandLine {
  public:
    // Takes a value; returns what is wrong with it, or nothing when it is taken.
    using Take = std::function<std::string(const std::string& value)>;

    // A flag on its own (e.g. "--help" and "-h").
    CommandLine& flag(std::vector<std::string> names, std::function<void()> set) {
        flags_.push_back(
            {std::move(names), false, [set](const std::string&) { return set(), std::string(); }});
        return *this;
    }
    // A flag followed by a value that is not empty ("--seed N").
    CommandLine& option(std::string name, Take take) {
        flags_.push_back({{std::move(name)}, true, std::move(take)});
        return *this;
    }
    // The next plain argument; the last one declared may take every plain argument left (`many`).
    CommandLine& argument(Take take, bool many = false) {
        arguments_.push_back({std::move(take), many});
        return *this;
    }
    // What follows a "--", handed over as it stands.
    CommandLine& afterSeparator(std::function<void(std::vector<std::string>)> take) {
        rest_ = std::move(take);
        return *this;
    }

    // False, with `error` set, at the first argument that is unknown, lacks its value or is refused.
    bool parse(const std::vector<std::string>& args, std::string& error) const {
        size_t nextArgument = 0;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--" && rest_) {
                rest_(std::vector<std::string>(args.begin() + long(i) + 1, args.end()));
                return true;
            }
            if (const Flag* flag = find(arg)) {
                std::string value;
                if (flag->takesValue) {
                    if (i + 1 >= args.size() || args[i + 1].empty()) {
                        error = "option '" + arg + "' needs a value";
                        return false;
                    }
                    value = args[++i];
                }
                if (error = flag->take(value); !error.empty()) return false;
                continue;
            }
            if (arg.size() > 1 && arg[0] == '-') {
                error = "unknown option '" + arg + "'";
                return false;
            }
            if (nextArgument >= arguments_.size()) {
                error = "unexpected argument '" + arg + "'";
                return false;
            }
            const Argument& argument = arguments_[nextArgument];
            if (!argument.many) ++nextArgument;
            if (error = argument.take(arg); !error.empty()) return false;
        }
        return true;
    }

    // For a program's main(): parses argv with "--help" and "-h" added. The status to exit with at once, 0
    // after printing `usage` for --help, 2 after printing what is wrong and `usage` on standard error for a
    // bad argument; nothing when the program goes on.
    std::optional<int> exitStatus(int argc, char** argv, const std::string& usage) {
        bool help = false;
        flag({"--help", "-h"}, [&help] { help = true; });
        std::string error;
        const bool parsed = parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), error);
        flags_.pop_back();
        const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
        if (!parsed) {
            std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(), usage.c_str());
            return 2;
        }
        if (help) {
            std::fputs(usage.c_str(), stdout);
            return 0;
        }
        return std::nullopt;
    }

  private:
    struct Flag {
        std::vector<std::string> names;
        bool takesValue;
        Take take;
    };
    struct Argument {
        Take take;
        bool many;
    };

    const Flag* find(const std::string& arg) const {
        for (const Flag& flag : flags_)
            for (const std::string& name : flag.names)
                if (name == arg) return &flag;
        return nullptr;
    }

    std::vector<Flag> flags_;
    std::vector<Argument> arguments_;
    std::function<void(std::vector<std::string>)> rest_;
};

// A whole decimal number from `min` to `max` (both at least 0), nothing else: no sign, no spaces, no
// trailing text.
inline std::optional<std::uint64_t> parseWholeNumber(const std::string& text, std::uint64_t min,
                                                     std::uint64_t max) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (const unsigned char c : text) {
        if (!std::isdigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

// Takes a whole number from `min` to `max` into `into`; otherwise says what `name` wants.
template <class Number>
CommandLine::Take wholeNumberInto(Number& into, std::uint64_t min, std::uint64_t max,
                                  const std::string& name) {
    return [&into, min, max, name](const std::string& text) {
        const auto value = parseWholeNumber(text, min, max);
        if (!value)
            return name + " wants a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                   " (got '" + text + "')";
        into = static_cast<Number>(*value);
        return std::string();
    };
}

}  // namespace tessark
