#pragma once
// Where the Design View's options are typed: the main window's "Design View Options" frame. The
// Design View reads it at every refresh and edit, and writes the texts back as it clamped them.

#include "design/DesignViewOptions.h"

class DesignViewOptionsFrame {
public:
    virtual DesignViewOptions ReadDesignViewOptions() const = 0;
    virtual void WriteDesignViewOptionTexts(const DesignViewOptions& options) = 0;

protected:
    ~DesignViewOptionsFrame() = default;
};
