#include "sheet/SheetDialogModel.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetDialogModel, SuggestedNamesKeepTheTitleButNeverAFolderOfTheirOwn) {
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

    EXPECT_EQ(PathWithExtension("/t/fox", SheetFileKind::Pdf), "/t/fox.pdf");
    EXPECT_EQ(PathWithExtension("/t/fox.PDF", SheetFileKind::Pdf), "/t/fox.PDF");
    EXPECT_EQ(PathWithExtension("/t/fox.pdf", SheetFileKind::Png), "/t/fox.pdf.png");

    NoteSaved(model, "/tmp/out/fox.pdf");
    EXPECT_EQ(model.folder, "/tmp/out");
    EXPECT_EQ(model.status, "Saved fox.pdf");

    model.picture = {1, true};
    EXPECT_FALSE(GridAvailable(model));
    EXPECT_FALSE(ExportOptionsOf(model).grid);
    model.picture.scale = 2;
    EXPECT_TRUE(ExportOptionsOf(model).grid);
}

} // namespace
