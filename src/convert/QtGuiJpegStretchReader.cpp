#include "convert/QtGuiJpegStretchReader.h"

#include "convert/ExifOrientation.h"
#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"
#include "convert/RowSink.h"
#include "convert/Sampling.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

constexpr std::size_t kReadChunk = 1024 * 1024;

struct ErrorTrap : jpeg_error_mgr {
    std::jmp_buf jump;
    char prematureEnd[JMSG_LENGTH_MAX] = {}; // the warning the reading stopped at, if any
};

void LeaveOnError(j_common_ptr info) {
    std::longjmp(static_cast<ErrorTrap*>(info->err)->jump, 1);
}

struct FileSource : jpeg_source_mgr {
    std::FILE* file = nullptr;
    JOCTET* buffer = nullptr;
    bool endSupplied = false; // the file ended before its own end-of-image marker
};

// Warnings are only counted (num_warnings): any of them sends the file to the full decode. But when
// the first one is that the data stopped at the file's own end-of-image marker, nothing after it can
// fail, and the full decode, whose reader reports the first warning alone, would refuse the file in
// the decoder's words once it had decoded the rest as blank; so the reading stops at once with them,
// and a small file claiming a large picture is refused in an instant.
void NoteWarning(j_common_ptr info, int level) {
    auto* trap = static_cast<ErrorTrap*>(info->err);
    if (level >= 0) {
        return; // a trace message
    }
    if (trap->num_warnings++ == 0 && trap->msg_code == JWRN_HIT_MARKER && info->is_decompressor) {
        const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->unread_marker == JPEG_EOI &&
            !static_cast<const FileSource*>(decompress->src)->endSupplied) {
            (*trap->format_message)(info, trap->prematureEnd);
            std::longjmp(trap->jump, 1);
        }
    }
}

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

// At the end of the file an end-of-image marker is supplied so that the decoder stops cleanly;
// such a file is whole only when it held that marker itself, so it goes to the full decode, which
// says why it is not.
boolean FillFromFile(j_decompress_ptr info) {
    auto* source = static_cast<FileSource*>(info->src);
    const std::size_t got = std::fread(source->buffer, 1, kReadChunk, source->file);
    source->next_input_byte = source->buffer;
    if (got == 0) {
        source->endSupplied = true;
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        source->bytes_in_buffer = 2;
    } else {
        source->bytes_in_buffer = got;
    }
    return TRUE;
}

void SkipInFile(j_decompress_ptr info, long count) {
    auto* source = static_cast<FileSource*>(info->src);
    if (count <= 0) {
        return;
    }
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillFromFile(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Everything one read needs, made before the decoder can jump out of it, so that no object with
// a destructor lives in a frame the jump leaves.
struct Reading {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    FileSource source{};
    std::vector<JOCTET> chunk = std::vector<JOCTET>(kReadChunk);
    std::vector<JSAMPLE> line;
    std::optional<RequestedSinks> sinks;
    int firstColumn = 0;                // the picture column of line's first pixel
    std::optional<std::string> refusal; // why the file is refused outright
    bool created = false;

    ~Reading() {
        if (created) {
            jpeg_destroy_decompress(&info);
        }
        if (source.file) {
            std::fclose(source.file);
        }
    }
};

// Every Exif block must say the picture is as taken.
bool IsUpright(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        const std::string_view data(reinterpret_cast<const char*>(marker->data), marker->data_length);
        if (marker->marker == JPEG_APP0 + 1 && data.substr(0, 4) == "Exif" && ExifOrientation(data) != 1) {
            return false;
        }
    }
    return true;
}

// Whether Qt's reader would allocate the picture: it refuses one over the allocation limit before
// decoding, and a picture close to the limit is left to it.
bool FitsDecoderLimit(const jpeg_decompress_struct& info) {
    const int limitMb = kPictureAllocationLimitMb;
    const std::uint64_t bytesPerPixel = info.num_components == 1 ? 1 : 4;
    const std::uint64_t bytes = (info.image_width * bytesPerPixel + 3) / 4 * 4 * info.image_height;
    return bytes + (std::uint64_t{1} << 20) <= (static_cast<std::uint64_t>(limitMb) << 20);
}

// The decoder's buffers of every block's coefficients, two bytes each, which a file of several
// scans (progressive) keeps until its last scan; none for one scan. Needs the header read.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& info) {
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))) {
        return 0;
    }
    const auto round_up = [](std::uint64_t value, std::uint64_t step) {
        return (value + step - 1) / step * step;
    };
    std::uint64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += round_up(component.width_in_blocks, static_cast<std::uint64_t>(component.h_samp_factor)) *
                 round_up(component.height_in_blocks, static_cast<std::uint64_t>(component.v_samp_factor)) *
                 DCTSIZE2 * sizeof(JCOEF);
    }
    return bytes;
}

// What Qt's full decode of the picture holds at once: the picture (one byte a pixel for grey, four
// otherwise) and the coefficient buffers.
std::uint64_t FullDecodeBytes(const jpeg_decompress_struct& info) {
    const std::uint64_t bytesPerPixel = info.num_components == 1 ? 1 : 4;
    return (info.image_width * bytesPerPixel + 3) / 4 * 4 * info.image_height + CoefficientBytes(info);
}

std::optional<std::string> MemoryRefusal(const jpeg_decompress_struct& info) {
    return DecoderMemoryRefusal(info.image_width, info.image_height, FullDecodeBytes(info));
}

// A decode this large is worth a walk of the file's structure first: a header cut short after a few
// bytes would otherwise take all that memory and time before it is found out. The full decode
// counts its picture and the coefficients; the row reader holds only the coefficients.
constexpr std::uint64_t kWalkFirstBytes = std::uint64_t{64} << 20;

std::optional<std::string> CutShortRefusal(std::span<const std::uint8_t> bytes) {
    const std::string why = TruncationOf(bytes);
    return why.empty() ? std::nullopt : std::optional<std::string>(why);
}

// The same walk over an open file, mapped rather than read, and let go before decoding starts.
std::optional<std::string> CutShortRefusal(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size <= 0) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        return std::nullopt; // the decode still finds a file cut short, later
    }
    std::optional<std::string> why =
        CutShortRefusal(std::span(static_cast<const std::uint8_t*>(mapped), size));
    ::munmap(mapped, size);
    return why;
}

// Greyscale pixels take a quarter of the decoder's memory, so the allocation limit alone lets a
// grey picture through that the picture size limit refuses.
bool FastPathTakes(const jpeg_decompress_struct& info) {
    const bool colours =
        (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) && info.num_components == 3;
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1;
    return (colours || grey) && !info.arith_code && info.data_precision == 8 &&
           ShouldStretch(static_cast<float>(info.image_width), static_cast<float>(info.image_height),
                         false) &&
           FitsDecoderLimit(info) && !SizeRefusal(info.image_width, info.image_height) && IsUpright(info);
}

void Hand(Reading& r, int row) {
    const RowFormat format = r.info.output_components == 1 ? RowFormat::Grey8 : RowFormat::Rgb888;
    r.sinks->Rows().TakeRow(row, {r.line.data(), format, r.firstColumn});
}

// Decodes only the columns the sinks read when they are a small part of the row (a frame). The
// decoder widens the range to whole blocks itself, and smooths chroma at the range's edges as at the
// picture's, so the range is widened by one block column more each way first.
void CropToWantedColumns(Reading& r) {
    const RowSinks& sinks = r.sinks->Rows();
    const auto margin = static_cast<JDIMENSION>(r.info.max_h_samp_factor * DCTSIZE);
    const auto wantedFirst = static_cast<JDIMENSION>(sinks.FirstColumn());
    const JDIMENSION first = wantedFirst > margin ? wantedFirst - margin : 0;
    const JDIMENSION end = std::min(static_cast<JDIMENSION>(sinks.EndColumn()) + margin, r.info.output_width);
    if ((end - first) * 4 > r.info.output_width * 3) {
        return;
    }
    JDIMENSION offset = first;
    JDIMENSION width = end - first;
    jpeg_crop_scanline(&r.info, &offset, &width);
    r.firstColumn = static_cast<int>(offset);
}

[[noreturn]] void GiveUp(Reading& r) {
    std::longjmp(r.trap.jump, 1);
}

void ReadLine(Reading& r) {
    JSAMPROW row = r.line.data();
    if (jpeg_read_scanlines(&r.info, &row, 1) != 1) {
        GiveUp(r); // never expected: the file source does not suspend
    }
}

// Moves to picture row `target`. A skip starts only on a row-group boundary (the decoder's skip is
// not reliable from the middle of one), so the few lines up to the boundary are read instead.
void MoveTo(Reading& r, JDIMENSION target) {
    const JDIMENSION group = static_cast<JDIMENSION>(r.info.max_v_samp_factor);
    while (r.info.output_scanline < target && r.info.output_scanline % group != 0) {
        ReadLine(r);
    }
    if (r.info.output_scanline < target) {
        const JDIMENSION wanted = target - r.info.output_scanline;
        if (jpeg_skip_scanlines(&r.info, wanted) != wanted) {
            GiveUp(r);
        }
    }
}

// True when the box's samples were read from a file the decoder found nothing wrong with.
bool ReadSamples(Reading& r, const QByteArray& path, std::span<const SamplingRequest> requests,
                 std::uint64_t fewestPixels) {
    if (setjmp(r.trap.jump)) {
        return false;
    }
    r.info.err = jpeg_std_error(&r.trap);
    r.trap.error_exit = LeaveOnError;
    r.trap.emit_message = NoteWarning;
    jpeg_create_decompress(&r.info);
    r.created = true;

    r.source.file = std::fopen(path.constData(), "rb");
    if (!r.source.file) {
        return false;
    }
    r.source.buffer = r.chunk.data();
    r.source.init_source = StartSource;
    r.source.fill_input_buffer = FillFromFile;
    r.source.skip_input_data = SkipInFile;
    r.source.resync_to_restart = jpeg_resync_to_restart;
    r.source.term_source = EndSource;
    r.info.src = &r.source;

    jpeg_save_markers(&r.info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&r.info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    // Refused as the full decode refuses it, in its order, before the coefficient buffers are made.
    r.refusal = SizeRefusal(r.info.image_width, r.info.image_height);
    if (!r.refusal) {
        r.refusal = MemoryRefusal(r.info);
    }
    if (!r.refusal && CoefficientBytes(r.info) > kWalkFirstBytes) {
        r.refusal = CutShortRefusal(fileno(r.source.file));
    }
    if (r.refusal || !FastPathTakes(r.info) ||
        static_cast<std::uint64_t>(r.info.image_width) * r.info.image_height < fewestPixels) {
        return false;
    }
    // Qt's reader keeps the library's defaults at its default quality: the accurate integer
    // transform, smooth chroma upsampling and block smoothing, RGB or greyscale out.
    const int width = static_cast<int>(r.info.image_width);
    const int height = static_cast<int>(r.info.image_height);
    try {
        r.sinks.emplace(width, height, requests);
    } catch (const std::invalid_argument&) {
        return false; // a frame that does not fit: the full decode says so, after what else it finds
    }
    jpeg_start_decompress(&r.info);
    CropToWantedColumns(r);
    r.line.resize(static_cast<std::size_t>(r.info.output_width) *
                  static_cast<std::size_t>(r.info.output_components));

    RowSinks& sinks = r.sinks->Rows();
    for (int row = sinks.NextWantedRow(0); row < height; row = sinks.NextWantedRow(row + 1)) {
        MoveTo(r, static_cast<JDIMENSION>(row));
        ReadLine(r);
        Hand(r, row);
    }
    // Read through the last row rather than skip to the end (which would stop reading the file),
    // so that the whole file is decoded and checked.
    const JDIMENSION last = r.info.output_height - 1;
    if (r.info.output_scanline <= last) {
        MoveTo(r, last);
        ReadLine(r);
    }
    jpeg_finish_decompress(&r.info);
    return r.trap.num_warnings == 0 && !r.source.endSupplied;
}

// By its first bytes, as the full decode tells formats.
bool LooksLikeJpeg(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    std::array<std::uint8_t, kFormatHeadBytes> head{};
    const qint64 got = file.read(reinterpret_cast<char*>(head.data()), static_cast<qint64>(head.size()));
    return got > 0 &&
           PictureFormatOf(std::span(head.data(), static_cast<std::size_t>(got))) == PictureFormat::Jpeg;
}

// Kept apart from JpegMemoryRefusal so that no object with a destructor lives in the frame the
// decoder's error jumps back to.
std::optional<std::string> ReadMemoryRefusal(jpeg_decompress_struct& info, ErrorTrap& trap, bool& created,
                                             std::span<const std::uint8_t> bytes) {
    if (setjmp(trap.jump)) {
        return std::nullopt; // a header the decoder cannot read: the full decode says why
    }
    info.err = jpeg_std_error(&trap);
    trap.error_exit = LeaveOnError;
    trap.emit_message = [](j_common_ptr, int) {}; // only the header is read
    jpeg_create_decompress(&info);
    created = true;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return std::nullopt;
    }
    if (std::optional<std::string> tooLarge = MemoryRefusal(info)) {
        return tooLarge;
    }
    return FullDecodeBytes(info) > kWalkFirstBytes ? CutShortRefusal(bytes) : std::nullopt;
}

} // namespace

std::optional<StreamedPicture> StreamJpegFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels) {
    if (!LooksLikeJpeg(path)) {
        return std::nullopt;
    }
    const auto reading = std::make_unique<Reading>();
    if (!ReadSamples(*reading, QFile::encodeName(path), requests, fewestPixels)) {
        if (reading->refusal) {
            throw std::runtime_error(*reading->refusal);
        }
        if (reading->trap.prematureEnd[0] != '\0') {
            throw std::runtime_error(reading->trap.prematureEnd);
        }
        return std::nullopt;
    }
    StreamedPicture result;
    result.width = static_cast<int>(reading->info.image_width);
    result.height = static_cast<int>(reading->info.image_height);
    result.boxes = reading->sinks->Boxes();
    return result;
}

std::optional<std::string> JpegMemoryRefusal(std::span<const std::uint8_t> bytes) {
    struct HeaderReading {
        jpeg_decompress_struct info{};
        ErrorTrap trap{};
        bool created = false;
        ~HeaderReading() {
            if (created) {
                jpeg_destroy_decompress(&info);
            }
        }
    };
    const auto reading = std::make_unique<HeaderReading>();
    return ReadMemoryRefusal(reading->info, reading->trap, reading->created, bytes);
}
