#pragma once
// The paper a sheet is laid out for, portrait, and which one a locale uses by default.

#include <optional>
#include <string_view>

enum class SheetPaper { A4, Letter };

struct PaperSize {
    double width = 0; // points, 1/72 inch
    double height = 0;
};

PaperSize PaperSizePoints(SheetPaper paper);

// Letter where the locale's country uses it (the Americas that do, and the Philippines), A4
// everywhere else and when no country can be read. Takes "en_US.UTF-8", "es-MX", "fr_CA@euro",
// a bare country code ("US"), "C" or "POSIX".
SheetPaper PaperForLocale(std::string_view locale);

// "a4" or "letter", any case; nothing for anything else.
std::optional<SheetPaper> PaperFromName(std::string_view name);
