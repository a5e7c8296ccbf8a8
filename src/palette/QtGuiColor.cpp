/*
 * Unpacks a packed colour into a fully opaque QColor.
 */
#include "palette/QtGuiColor.h"

QColor ToQColor(PackedColor packed) {
    const Rgb c = SplitColor(packed);
    return {c.red, c.green, c.blue};
}
