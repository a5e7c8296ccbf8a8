/*
 * Builds the table of controls on the first call and hands out a reference to that same table from
 * then on.
 */
#include "collection/CollectionWindowLayout.h"

const std::vector<CollectionControlEntry>& CollectionWindowControls() {
    using K = CollectionControlKind;
    // Static, so the reference outlives the call. The names and captions are views of string
    // literals, which last as long as the program, so no text is copied.
    static const std::vector<CollectionControlEntry> controls = {
        {"lstNames", K::List, {120, 120, 2775, 3765}, ""},
        {"Label1", K::RightAlignedLabel, {3240, 360, 615, 255}, "Name: "},
        {"txtName", K::TextBox, {3960, 360, 2775, 285}, ""},
        {"cmdChangeName", K::Button, {4680, 720, 1695, 375}, "Change Name"},
        {"picACS", K::Surface, {4560, 1560, 510, 510}, ""},
        {"cmdDesignView", K::Button, {4200, 2160, 1215, 495}, "Design &View"},
        {"cmdMoveUp", K::Button, {960, 3960, 1215, 375}, "Move &Up"},
        {"cmdMoveDown", K::Button, {960, 4440, 1215, 375}, "Move &Down"},
        {"cmdLoad", K::Button, {3960, 3960, 1215, 495}, "&Load ACS"},
        {"cmdSave", K::Button, {5280, 3960, 1215, 495}, "&Save ACS"},
        {"cmdRemove", K::Button, {2880, 5040, 1215, 495}, "&Remove Image"},
    };
    return controls;
}
