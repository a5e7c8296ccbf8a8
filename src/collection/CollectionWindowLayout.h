#pragma once
// The collection window's controls: kind, place and size in twips, caption. The window copies this
// table onto its widgets.

#include "types/TwipRect.h"

#include <string_view>
#include <vector>

constexpr int kCollectionClientWidthTwips = 6780;
constexpr int kCollectionClientHeightTwips = 5745;
inline constexpr const char* kCollectionCaption = "ACS";

enum class CollectionControlKind { List, RightAlignedLabel, TextBox, Button, Surface };

struct CollectionControlEntry {
    std::string_view name;
    CollectionControlKind kind;
    TwipRect place;
    std::string_view caption;
};

const std::vector<CollectionControlEntry>& CollectionWindowControls();
