#pragma once
// The small life-size previews picTureDT..picTureDT4: alone, tiled 2 × 2 ("Four") or beside their
// mirror images ("Mix It Up").

#include "design/DesignViewModel.h"
#include "design/DesignViewOptions.h"

// Writes `color` for cell (row, column) into the previews the option draws: always picTureDT at
// (c − 1, r − 1); with "Four" the same pixel of the other three; with "Mix It Up" picTureDT2 at
// (32 − c, r − 1), picTureDT3 at (c − 1, 32 − r) and picTureDT4 at (32 − c, 32 − r).
void WritePreviewPixel(std::array<PreviewModel, 4>& previews, LittleImage little, int row, int column,
                       PackedColor color);
