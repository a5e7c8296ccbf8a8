/*
 * Chooses between the two paper sizes, from a locale's country or from a name given as text. Both
 * routes put their text in upper case through Upper before comparing, and PaperForLocale relies on
 * Country returning an empty string when it finds none, which matches no entry and so leads to A4.
 */
#include "sheet/SheetPaper.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::string_view kLetterCountries[] = {"US", "CA", "MX", "PR", "BZ", "CL", "CO",
                                                 "CR", "GT", "NI", "PA", "PH", "SV", "VE"};

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return out;
}

// The country of "ll_CC.codeset@modifier", "ll-CC" or a bare "CC".
std::string Country(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t cut = locale.find_first_of("_-");
    std::string_view country = cut == std::string_view::npos ? locale : locale.substr(cut + 1);
    // Without a separator, case tells a country from a language: "CA" is Canada, "ca" is Catalan
    // and yields nothing. After a separator case is ignored, so "en-us" gives "US".
    if (cut == std::string_view::npos &&
        !(country.size() == 2 && std::isupper(static_cast<unsigned char>(country[0])))) {
        return {}; // "en", "C", "POSIX": no country
    }
    // "zh_Hant_TW": the region is the last part.
    const std::size_t last = country.find_last_of("_-");
    if (last != std::string_view::npos) {
        country = country.substr(last + 1);
    }
    return Upper(country);
}

} // namespace

PaperSize PaperSizePoints(SheetPaper paper) {
    // Letter is 8.5 x 11 inches at 72 points each; A4 is 210 x 297 mm, at 72 / 25.4 points per mm.
    return paper == SheetPaper::Letter ? PaperSize{612, 792} : PaperSize{595.2756, 841.8898};
}

SheetPaper PaperForLocale(std::string_view locale) {
    const std::string country = Country(locale);
    for (std::string_view letter : kLetterCountries) {
        if (country == letter) {
            return SheetPaper::Letter;
        }
    }
    return SheetPaper::A4;
}

std::optional<SheetPaper> PaperFromName(std::string_view name) {
    const std::string upper = Upper(name);
    if (upper == "A4") {
        return SheetPaper::A4;
    }
    if (upper == "LETTER") {
        return SheetPaper::Letter;
    }
    return std::nullopt;
}
