/*
 * Two bounded stacks of patterns: both push and take at the back, and drop from the front when too
 * long.
 */
#include "design/UndoHistory.h"

namespace {

template <typename Steps> std::optional<PatternTable> TakeLast(Steps& steps) {
    if (steps.empty()) {
        return std::nullopt;
    }
    // Copied first, since pop_back destroys the element.
    PatternTable last = steps.back();
    steps.pop_back();
    return last;
}

} // namespace

void UndoHistory::PushOlder(const PatternTable& copy) {
    older_.push_back(copy);
    // With kSteps at 256, older_ holds 255; the 256th push drops the oldest.
    if (older_.size() > kSteps - 1) { // the copy in UndoGrid is the one step more
        older_.pop_front();
    }
}

std::optional<PatternTable> UndoHistory::PopOlder() {
    return TakeLast(older_);
}

void UndoHistory::PushRedo(const PatternTable& pattern) {
    redo_.push_back(pattern);
    if (redo_.size() > kSteps) {
        redo_.pop_front();
    }
}

std::optional<PatternTable> UndoHistory::PopRedo() {
    return TakeLast(redo_);
}

void UndoHistory::Clear() {
    older_.clear();
    redo_.clear();
}
