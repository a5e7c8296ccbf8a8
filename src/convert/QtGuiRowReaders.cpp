#include "convert/QtGuiRowReaders.h"

#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiTiffRowReader.h"

std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests) {
    // Each reader looks at the file's first bytes and passes on anything not its own.
    if (std::optional<StreamedPicture> jpeg = StreamJpegFile(path, requests)) {
        return jpeg;
    }
    return StreamTiffFile(path, requests);
}
