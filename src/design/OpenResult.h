#pragma once
// A left click on result preview p of the main window: the result becomes the pattern.

#include "convert/ConversionResult.h"
#include "state/Module1.h"

// CurrentPalette becomes p and PatternGrid a copy of Converted(·, ·, p), which has no name. No undo
// copy is taken.
void OpenResult(Module1& module, const ConvertedTable& converted, int palette);
