#pragma once
// The history behind the undo copy: the copies taken before it, which Undo goes back through once
// the copy itself is used, and the patterns Undo replaced, which Redo brings back in turn.

#include "types/PatternTable.h"

#include <cstddef>
#include <deque>
#include <optional>

class UndoHistory {
public:
    // How many steps Undo can go back, the copy in UndoGrid counted: older ones are dropped.
    static constexpr std::size_t kSteps = 256;

    // A copy that gave way to a newer one.
    void PushOlder(const PatternTable& copy);
    // The newest of the older copies, taken out; nothing when there is none.
    std::optional<PatternTable> PopOlder();

    // The pattern an Undo replaced.
    void PushRedo(const PatternTable& pattern);
    std::optional<PatternTable> PopRedo();
    bool CanRedo() const { return !redo_.empty(); }
    // A new edit: what was undone before it can no longer come back.
    void ForgetRedo() { redo_.clear(); }

    std::size_t OlderCount() const { return older_.size(); }
    void Clear();

private:
    std::deque<PatternTable> older_; // oldest first
    std::deque<PatternTable> redo_;  // the last undone last
};
