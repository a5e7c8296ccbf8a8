/*
 * Checks the state behind the sheet's save and print dialog without opening a window.
 * InitialSheetDialog builds a plain model from a locale and a folder, the Note functions change
 * its folder and status in place, and SheetFileRequest and ExportOptionsOf read it back. The
 * second test keeps one model throughout, so its later expectations depend on the calls made
 * earlier.
 */
#include "sheet/SheetDialogModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SheetDialogModel, SuggestedNamesKeepTheTitleButNeverAFolderOfTheirOwn) {
    // Separators and reserved characters each become an underscore and leading dots go:
    // "../../etc/passwd" turns into ".._.._etc_passwd", then "_.._etc_passwd". A title of dots
    // alone leaves nothing, so it falls back to "Untitled".
    const struct {
        std::string title;
        SheetFileKind kind;
        std::string name;
    } cases[] = {
        {"Sample Dog", SheetFileKind::Pdf, "Sample Dog.pdf"},
        {"Sample Dog", SheetFileKind::Png, "Sample Dog.png"},
        {"Sample Dog", SheetFileKind::Picture, "Sample Dog 8x.png"},
        {"../../etc/passwd", SheetFileKind::Pdf, "_.._etc_passwd.pdf"},
        {"a\\b:c*d?e\"f<g>h|i", SheetFileKind::Pdf, "a_b_c_d_e_f_g_h_i.pdf"},
        {"tab\there", SheetFileKind::Png, "tab_here.png"},
        {"...", SheetFileKind::Pdf, "Untitled.pdf"},
        {"", SheetFileKind::Pdf, "Untitled.pdf"},
        {"Caf\u00E9", SheetFileKind::Pdf, "Caf\u00E9.pdf"},
    };
    // The 8 is the picture scale, and it shows up only in the names of the Picture kind, as "8x".
    for (const auto& c : cases) {
        EXPECT_EQ(SuggestedFileName(c.title, c.kind, 8), c.name) << c.title;
    }
}

TEST(SheetDialogModel, RequestsExtensionsAndWhereTheNextDialogStarts) {
    SheetDialogModel model = InitialSheetDialog("en_US.UTF-8", "/home/p");
    EXPECT_EQ(model.sheet.paper, SheetPaper::Letter);
    EXPECT_EQ(InitialSheetDialog("fr_FR", "/").sheet.paper, SheetPaper::A4);
    EXPECT_EQ(model.dpi, 300);
    EXPECT_EQ(model.picture.scale, 8);

    const FileDialogRequest pdf = SheetFileRequest(model, SheetFileKind::Pdf, "Fox");
    EXPECT_EQ(pdf.initialFolder, "/home/p");
    EXPECT_EQ(pdf.initialFileName, "Fox.pdf");
    EXPECT_EQ(pdf.defaultExtension, "pdf");
    EXPECT_EQ(pdf.filters[0].masks, std::vector<std::string>{"*.pdf"});
    EXPECT_EQ(SheetFileRequest(model, SheetFileKind::Picture, "Fox").filters[0].masks,
              std::vector<std::string>{"*.png"});

    // An extension that already matches is kept whatever its case, but one of another kind is part
    // of the name, so "fox.pdf" saved as PNG gains a second extension.
    EXPECT_EQ(PathWithExtension("/t/fox", SheetFileKind::Pdf), "/t/fox.pdf");
    EXPECT_EQ(PathWithExtension("/t/fox.PDF", SheetFileKind::Pdf), "/t/fox.PDF");
    EXPECT_EQ(PathWithExtension("/t/fox.pdf", SheetFileKind::Png), "/t/fox.pdf.png");

    NoteSaved(model, "/tmp/out/fox.pdf");
    EXPECT_EQ(model.folder, "/tmp/out");
    EXPECT_EQ(model.status, "Saved fox.pdf");
    NotePrinted(model, "");
    EXPECT_EQ(model.status, "Sent to the printer");
    NotePrinted(model, "/tmp/out/printed.pdf");
    EXPECT_EQ(model.status, "Sent to the printer: saved as /tmp/out/printed.pdf");

    // At scale 1 the wish for a grid stays set in the model but is masked in the export options,
    // so raising the scale to 2 brings it back without asking again.
    model.picture = {1, true};
    EXPECT_FALSE(GridAvailable(model));
    EXPECT_FALSE(ExportOptionsOf(model).grid);
    model.picture.scale = 2;
    EXPECT_TRUE(ExportOptionsOf(model).grid);
}

// The status line speaks of the pattern shown when it was written: the same pattern shown again
// keeps it, any change of the pattern, its palette, colours or name drops it.
TEST(SheetDialogModel, TheStatusGoesWhenTheWindowShowsAnotherPattern) {
    SheetSource shown;
    shown.name = "Fox";
    shown.pattern.Fill(3);
    shown.colors.Fill(PackColor(1, 2, 3));
    const std::function<void(SheetSource&)> changes[] = {
        [](SheetSource& s) { s.pattern(32, 1) = 4; },
        [](SheetSource& s) { s.palette = 2; },
        [](SheetSource& s) { s.colors(3) = PackColor(9, 9, 9); },
        [](SheetSource& s) { s.name = "Owl"; },
    };
    // The pattern must be noted before the status is written, since the next NoteShownPattern
    // compares against it. Each change starts from a fresh model and a copy of the same source.
    for (const auto& change : changes) {
        SheetDialogModel model = InitialSheetDialog("C", "/");
        NoteShownPattern(model, shown);
        NotePrinted(model, "");
        NoteShownPattern(model, shown);
        EXPECT_EQ(model.status, "Sent to the printer");
        SheetSource other = shown;
        change(other);
        NoteShownPattern(model, other);
        EXPECT_EQ(model.status, "");
    }
    EXPECT_EQ(SheetWindowTitle(shown), "Design Sheet \u2014 Fox");
    // Sixteen NUL characters make a string that is not empty, yet it has to be titled like an
    // unnamed pattern.
    shown.name = std::string(16, '\0');
    EXPECT_EQ(SheetWindowTitle(shown), "Design Sheet \u2014 Untitled");
}

} // namespace
