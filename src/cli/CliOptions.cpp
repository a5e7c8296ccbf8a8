#include "cli/CliOptions.h"

#include <algorithm>

std::optional<std::string> OptionsGiven::Repeated(const std::string& arg) {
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
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text);
}
