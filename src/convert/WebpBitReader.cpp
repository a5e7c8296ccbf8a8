/*
 * Refills the bit reader from its source through a 64 KiB buffer, and supplies zero bytes once the
 * stream is used up, so that decoding can go on until Overran is asked.
 */
#include "convert/WebpBitReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

} // namespace

WebpBitReader::WebpBitReader(ByteSource& source, std::uint64_t length)
    : source_(source), unread_(length), buffer_(kBufferBytes) {
    // Equal pointers mean an empty buffer, so the first Fill leads to Reload.
    next_ = end_ = buffer_.data();
}

bool WebpBitReader::Reload() {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(unread_, kBufferBytes));
    const std::size_t got = wanted == 0 ? 0 : source_.Read(buffer_.data(), wanted);
    unread_ = got == wanted ? unread_ - got : 0; // a source that ends early ends the stream
    next_ = buffer_.data();
    end_ = next_ + got;
    return got > 0;
}

void WebpBitReader::RefillNearEnd() {
    // Up to 56 ready bits leave room for one more byte; the loop ends with 57 to 64.
    while (count_ <= 56) {
        if (next_ == end_ && !Reload()) {
            ++padding_;
            count_ += 8;
            continue;
        }
        bits_ |= std::uint64_t{*next_++} << count_;
        count_ += 8;
    }
}
