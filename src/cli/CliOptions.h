#pragma once
// The command line as Unix tools read it, shared by every command: "--option=value" is
// "--option value", "--" ends the options (what follows is a file, whatever its first character),
// and an option may be given once: the second time is a mistake, never a quiet override of the first.

#include <charconv>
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

// Every "--option=value" before a "--" split in two, "--option" and "value"; the rest as given.
// tessellon-cli applies it once to the whole command line, so every command reads the two forms alike.
std::vector<std::string> SplitOptionValues(const std::vector<std::string>& args);

// "--": every argument after it is an operand, a file named "-dash.jpg" too.
inline constexpr std::string_view kEndOfOptions = "--";

// Whether `arg` stands for an option ("-o", "--fit"); "-" alone is standard input or output.
inline bool LooksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// Where the options end: the index of the first "--" in `args` past `from`, or args.size().
std::size_t EndOfOptions(const std::vector<std::string>& args, std::size_t from = 0);

// A whole decimal number within [low, high]; nothing for anything else.
template <typename Int> std::optional<Int> ParseNumber(std::string_view text, Int low, Int high) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// A whole decimal number without sign; nothing for anything else or for one too large to matter.
std::optional<long> WholeNumber(const std::string& text);
