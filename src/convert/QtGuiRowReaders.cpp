#include "convert/QtGuiRowReaders.h"

#include "convert/QtGuiJpegStretchReader.h"

std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests) {
    return StreamJpegFile(path, requests);
}
