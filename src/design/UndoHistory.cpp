#include "design/UndoHistory.h"

void UndoHistory::PushOlder(const PatternTable& copy) {
    older_.push_back(copy);
    if (older_.size() > kSteps - 1) { // the copy in UndoGrid is the one step more
        older_.pop_front();
    }
}

std::optional<PatternTable> UndoHistory::PopOlder() {
    if (older_.empty()) {
        return std::nullopt;
    }
    PatternTable copy = older_.back();
    older_.pop_back();
    return copy;
}

void UndoHistory::PushRedo(const PatternTable& pattern) {
    redo_.push_back(pattern);
    if (redo_.size() > kSteps) {
        redo_.erase(redo_.begin());
    }
}

std::optional<PatternTable> UndoHistory::PopRedo() {
    if (redo_.empty()) {
        return std::nullopt;
    }
    PatternTable pattern = redo_.back();
    redo_.pop_back();
    return pattern;
}

void UndoHistory::Clear() {
    older_.clear();
    redo_.clear();
}
