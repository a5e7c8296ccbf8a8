#pragma once
// Options of a command line that may be given once: the second time is a mistake, never a quiet
// override of the first.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class OptionsGiven {
public:
    // Options that may be repeated (each one adds, as --exclude does).
    explicit OptionsGiven(std::vector<std::string_view> repeatable = {})
        : repeatable_(std::move(repeatable)) {}

    // Records `arg` when it is an option ("--..." or "-o"); "X is given twice" when it was seen before
    // and may not be repeated.
    std::optional<std::string> Repeated(const std::string& arg);

private:
    std::vector<std::string_view> repeatable_;
    std::set<std::string> seen_;
};
