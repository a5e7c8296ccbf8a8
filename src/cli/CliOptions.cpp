/*
 * Checks and splits command-line words by their text alone, before a command gives them meaning;
 * the only state kept is what one OptionsGiven has seen.
 */
#include "cli/CliOptions.h"

#include <algorithm>

std::optional<std::string> OptionsGiven::Repeated(const std::string& arg) {
    // Operands, the lone "-" and repeatable options are passed over without being recorded.
    if (arg.size() < 2 || arg[0] != '-' ||
        std::find(repeatable_.begin(), repeatable_.end(), std::string_view(arg)) != repeatable_.end()) {
        return std::nullopt;
    }
    if (!seen_.insert(arg).second) {
        return arg + " is given twice";
    }
    return std::nullopt;
}

std::optional<long> WholeNumber(const std::string& text) {
    // Nine digits at most, so even 999999999 fits a 32-bit long and stol cannot overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text);
}

std::vector<std::string> SplitOptionValues(const std::vector<std::string>& args) {
    std::vector<std::string> split;
    split.reserve(args.size());
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const std::size_t equals = arg.find('=');
        optionsEnded = optionsEnded || arg == kEndOfOptions;
        // Only the first "=" splits: "--a=b=c" gives "--a" and "b=c", while "--=x" stays whole.
        if (!optionsEnded && arg.starts_with("--") && equals != std::string::npos && equals > 2) {
            split.push_back(arg.substr(0, equals));
            split.push_back(arg.substr(equals + 1));
        } else {
            split.push_back(arg);
        }
    }
    return split;
}

std::size_t EndOfOptions(const std::vector<std::string>& args, std::size_t from) {
    for (std::size_t i = from; i < args.size(); ++i) {
        if (args[i] == kEndOfOptions) {
            return i;
        }
    }
    return args.size();
}
