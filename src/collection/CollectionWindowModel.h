#pragma once
// What the collection window shows besides its list: the preview, the name box and whether the
// load and save buttons may be pressed. The window copies it onto its controls.

#include "state/Module1.h"
#include "types/Surface.h"

#include <string>

// picACS before anything is drawn on it, and after a load clears it: the window's face colour.
constexpr PackedColor kPreviewBackground = PackColor(239, 239, 239);

struct CollectionWindowModel {
    CollectionWindowModel() { Preview.Fill(kPreviewBackground); }

    Surface Preview;         // picACS, one pixel per cell
    std::string NameText;    // txtName, UTF-8
    bool LoadEnabled = true; // cmdLoad
    bool SaveEnabled = true; // cmdSave
};

// The selected row s shown: its name trimmed in the name box, its cells in its own palette in the
// preview, in the colours of the set in force. Nothing when s < 0.
void ShowSelectedEntry(const Module1& module, CollectionWindowModel& model, int s);
