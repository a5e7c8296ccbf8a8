#pragma once
// A picture file's format and size, read from its header alone, before anything is decoded.

#include "convert/IntakeCost.h"

#include <QString>
#include <optional>

// Nothing when the path is no regular file, the file is of no format that is taken, or its header
// gives no size: the intake itself then says what is wrong.
std::optional<PictureHeader> ReadPictureHeader(const QString& path);
