#include "upload/UploadLink.h"

#include "types/PatternText.h"
#include "types/Windows1252.h"

namespace {
bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

std::string UrlEncodeBytes(std::string_view bytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAsciiLetterOrDigit(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        }
    }
    return out;
}

std::string UrlEncode(const std::string& utf8Text) {
    return UrlEncodeBytes(ToWindows1252(utf8Text));
}

std::string BuildUploadUrl(int palette, const std::string& utf8Name, const PatternTable& pattern,
                           std::string_view host) {
    // Every character is one byte in the code page, so the cut is made on the bytes.
    std::string name = ToWindows1252(utf8Name);
    if (name.size() > kUploadNameCharacters) {
        name.resize(kUploadNameCharacters);
    }
    // The bitmap digits are the pattern's text form: "1".."F" for colours 1..15.
    return "http://" + std::string(host) +
           "/pattern_add.asp?PatternID=0&PaletteNumber=" + std::to_string(palette) +
           "&PatternName=" + UrlEncodeBytes(name) + "&PatternBitmap=" + PatternToHex(pattern);
}
