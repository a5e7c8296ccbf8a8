#include "sheet/QtGuiSheetPainter.h"

#include "PdfText.h"
#include "SheetFixture.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString PdfTextOf(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    EXPECT_EQ(SaveBytes(pdf, path.toStdString()), std::nullopt);
    return PdfText(path);
}

// Where the centre of cell (row, column) lies on a picture of the sheet at `dpi`.
QPoint CellCentre(const SheetLayout& sheet, int row, int column, int dpi) {
    const double k = dpi / 72.0;
    return QPoint(static_cast<int>((sheet.grid.left + (column - 0.5) * sheet.cellSize) * k),
                  static_cast<int>((sheet.grid.top + (row - 0.5) * sheet.cellSize) * k));
}

// The darkest and the lightest grey in the middle half of a cell, where its number lies.
std::pair<int, int> NumberArea(const QImage& image, QPoint centre, int half) {
    int darkest = 255;
    int lightest = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y) {
        for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return {darkest, lightest};
}

TEST(SheetPainter, ThePdfHoldsTheTitleTheNumbersAndTheLegendAsText) {
    const SheetSource source = SheetFixtureSource("Red Fox");
    const SheetLayout sheet = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Printer, UnusedColors::Omit});
    const QByteArray pdf = SheetPdf(sheet);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString text = PdfTextOf(pdf);
    EXPECT_TRUE(text.contains("Red Fox")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Palette 1")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Vendrick's New"));
    EXPECT_TRUE(text.contains("255, 148, 0"));  // colour 3 of palette 1
    EXPECT_TRUE(text.contains("123, 247, 16")); // colour 7
    EXPECT_FALSE(text.contains("255, 0, 0"));   // colour 1 is unused and left out
    const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    EXPECT_TRUE(words.contains("1000"));
    EXPECT_TRUE(words.contains("20"));
    // Every cell's number is text: 1000 cells of colour 3 and 20 of colour 7.
    EXPECT_GE(words.count("3"), 1000);
    EXPECT_GE(words.count("7"), 20);
    for (int i = 1; i <= 32; ++i) {
        EXPECT_GE(words.count(QString::number(i)), 4) << "edge number " << i;
    }
}

TEST(SheetPainter, APictureShowsNumbersInReadableColoursAndHeavyQuarterLines) {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    pattern.Fill(5);    // FFEF00, yellow
    pattern(3, 4) = 14; // 000021, nearly black
    const SheetSource source = MakeSheetSource(tables, ColorSet::VendrickNew, 1, pattern, "Sun");
    const int dpi = kDefaultSheetDpi;
    for (const SheetStyle style : {SheetStyle::Printer, SheetStyle::Colour}) {
        const SheetLayout sheet = LayOutSheet(source, {SheetPaper::Letter, style});
        const QImage image = SheetImage(sheet, dpi);
        ASSERT_EQ(image.width(), 8.5 * dpi);
        ASSERT_EQ(image.height(), 11 * dpi);
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, dpi, 0.5);
        const int half = static_cast<int>(sheet.cellSize * dpi / 72 / 4);
        const QPoint dark = CellCentre(sheet, 3, 4, dpi);
        const QPoint light = CellCentre(sheet, 3, 5, dpi);
        const QPoint corner = dark - QPoint(half + half / 2, half + half / 2);
        if (style == SheetStyle::Printer) {
            EXPECT_EQ(image.pixelColor(corner), QColor(Qt::white));
            EXPECT_LT(NumberArea(image, dark, half).first, 60);
            EXPECT_LT(NumberArea(image, light, half).first, 60);
        } else {
            EXPECT_EQ(image.pixelColor(corner), QColor(0x00, 0x00, 0x21));
            EXPECT_GT(NumberArea(image, dark, half).second, 200) << "white figures on the dark cell";
            EXPECT_EQ(image.pixelColor(light - QPoint(half + half / 2, half + half / 2)),
                      QColor(0xFF, 0xEF, 0x00));
            EXPECT_LT(NumberArea(image, light, half).first, 60) << "black figures on yellow";
        }
        // The quarter lines run black through the middle of the grid; a cell's middle is not on one.
        const double k = dpi / 72.0;
        const int middleX = static_cast<int>(std::lround((sheet.grid.left + 16 * sheet.cellSize) * k));
        const int middleY = static_cast<int>(std::lround((sheet.grid.top + 16 * sheet.cellSize) * k));
        const QPoint rowMiddle = CellCentre(sheet, 10, 1, dpi);
        const QPoint columnMiddle = CellCentre(sheet, 1, 10, dpi);
        // In colour a light line runs inside them.
        const QColor inside = style == SheetStyle::Printer ? QColor(Qt::black) : QColor(Qt::white);
        EXPECT_EQ(image.pixelColor(middleX, rowMiddle.y()), inside);
        EXPECT_EQ(image.pixelColor(middleX + 3, rowMiddle.y()), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(middleX - 3, rowMiddle.y()), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(columnMiddle.x(), middleY), inside);
        EXPECT_EQ(image.pixelColor(columnMiddle.x(), middleY + 3), QColor(Qt::black));
        EXPECT_NE(image.pixelColor(middleX + 3 * half, rowMiddle.y() + half), QColor(Qt::black));
        // The true-colour picture's first cell.
        const QPointF picture(sheet.picture.left * k + 3, sheet.picture.top * k + 3);
        EXPECT_EQ(image.pixelColor(picture.toPoint()), QColor(0xFF, 0xEF, 0x00));
    }
}

// All 15 colours in diagonal stripes, so that the picture has an edge at nearly every cell.
SheetSource StripedSource() {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            pattern(r, c) = static_cast<std::int16_t>((2 * r + c) % 15 + 1);
        }
    }
    return MakeSheetSource(tables, ColorSet::VendrickNew, 6, pattern, "Stripes");
}

// Across a quarter line between two cells of one colour, from the middle of one to the middle of
// the other: the darkest and the lightest grey met.
std::pair<int, int> AcrossTheQuarterLine(PackedColor color) {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    pattern.Fill(1);
    SheetSource source = MakeSheetSource(tables, ColorSet::VendrickNew, 1, pattern, "Q");
    source.colors(1) = color;
    const int dpi = 300;
    const SheetLayout sheet = LayOutSheet(source, {SheetPaper::A4, SheetStyle::Colour});
    const QImage image = SheetImage(sheet, dpi);
    const QPoint from = CellCentre(sheet, 5, 16, dpi);
    const QPoint to = CellCentre(sheet, 5, 17, dpi);
    // A fifth of a cell below its top: clear of the thin line above and of the number.
    const int y = from.y() - static_cast<int>(sheet.cellSize * 0.3 * dpi / 72);
    int darkest = 255;
    int lightest = 0;
    for (int x = from.x(); x <= to.x(); ++x) {
        const int grey = qGray(image.pixel(x, y));
        darkest = std::min(darkest, grey);
        lightest = std::max(lightest, grey);
    }
    return {darkest, lightest};
}

TEST(SheetPainter, InColourAQuarterLineShowsDarkOnLightCellsAndLightOnDarkOnes) {
    for (const std::uint32_t rrggbb : {0x000021u, 0x000000u, 0x1000FFu}) {
        EXPECT_GT(AcrossTheQuarterLine(PackedFromRrggbb(rrggbb)).second, 200) << std::hex << rrggbb;
    }
    for (const std::uint32_t rrggbb : {0xFFFFFFu, 0xFFEF00u}) {
        EXPECT_LT(AcrossTheQuarterLine(PackedFromRrggbb(rrggbb)).first, 40) << std::hex << rrggbb;
    }
}

TEST(SheetPainter, TheSmallPictureIsStoredInThePdfWithoutLoss) {
    const SheetSource source = StripedSource();
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    for (const SheetStyle style : {SheetStyle::Printer, SheetStyle::Colour}) {
        ASSERT_EQ(SaveBytes(SheetPdf(LayOutSheet(source, {SheetPaper::A4, style})), path.toStdString()),
                  std::nullopt);
        EXPECT_EQ(PdfImageEncodings(path).join(' ').toStdString(), "image") << "one picture, flate, not jpeg";
        const QImage stored = PdfFirstImage(path);
        ASSERT_GE(stored.width(), 32);
        EXPECT_EQ(PixelsOffTheirCell(stored, source.colors, source.pattern), 0);
    }
}

// A black-and-white print: every legend number still reads, black ink on white paper, whatever
// its colour.
TEST(SheetPainter, EveryLegendNumberReadsAtAOneBitThreshold) {
    const SheetSource source = StripedSource();
    const int dpi = 150;
    const double k = dpi / 72.0;
    for (const SheetStyle style : {SheetStyle::Printer, SheetStyle::Colour}) {
        const SheetLayout sheet = LayOutSheet(source, {SheetPaper::A4, style});
        const QImage image = SheetImage(sheet, dpi);
        ASSERT_EQ(sheet.legend.size(), 15u);
        for (const SheetLegendRow& row : sheet.legend) {
            const QRect area =
                QRectF(row.number.left * k, row.number.top * k, row.number.width * k, row.number.height * k)
                    .toAlignedRect()
                    .intersected(image.rect());
            int ink = 0;
            int paper = 0;
            int darkest = 255;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int grey = qGray(image.pixel(x, y));
                    (grey < 128 ? ink : paper) += 1;
                    darkest = std::min(darkest, grey);
                }
            }
            EXPECT_GT(ink, 10) << "colour " << row.color;
            EXPECT_GT(paper, ink) << "colour " << row.color;
            EXPECT_LT(darkest, 40) << "colour " << row.color << " in black";
        }
    }
    // Beside the numbers and swatches every colour value is still written out whole.
    SheetSource widest = source;
    widest.colors(15) = PackColor(255, 255, 255);
    for (const SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
        const QString text = PdfTextOf(SheetPdf(LayOutSheet(widest, {paper})));
        for (int k = 1; k <= 15; ++k) {
            EXPECT_TRUE(text.contains(QString::fromStdString(RgbText(widest.colors(k))))) << "colour " << k;
        }
    }
}

// Narrow letters fit many to a line, wide ones few: the title takes the line its measured text
// needs, cut only when even the smallest size is too wide, and then filling the line.
TEST(SheetPainter, TheTitleIsFittedToTheLineByItsMeasuredWidth) {
    const double line = PaperSizePoints(SheetPaper::A4).width - 2 * kSheetMargin;
    const struct {
        std::string name;
        bool cut;
    } cases[] = {
        {std::string(120, 'i'), false},
        {std::string(45, 'W'), false},
        {std::string(120, 'W'), true},
        {"Fox", false},
    };
    for (const auto& c : cases) {
        const SheetLayout sheet = MeasuredSheetLayout(SheetFixtureSource(c.name), {SheetPaper::A4});
        const auto title = std::find_if(sheet.texts.begin(), sheet.texts.end(),
                                        [&](const SheetText& t) { return t.text == sheet.title; });
        ASSERT_NE(title, sheet.texts.end());
        const double width = MeasuredTitleWidth(sheet.title, title->size);
        EXPECT_LE(width, line) << c.name;
        EXPECT_EQ(sheet.title != c.name, c.cut) << c.name;
        if (c.cut || title->size < kSheetTitleSize) {
            EXPECT_GT(width, 0.9 * line) << c.name << ": the line is filled";
        }
        // The PDF holds the title as fitted, not cut again when drawn.
        EXPECT_EQ(PdfTextOf(SheetPdf(sheet)).split('\n').front().toStdString(), sheet.title) << c.name;
    }
}

// Where a point is a dot or two, fonts take whole-pixel sizes and come out a little wider than
// measured: the fitted title still shows every letter. Counted as the stems of its 120 "i"s.
TEST(SheetPainter, AFittedTitleKeepsEveryLetterAtLowResolutions) {
    const SheetLayout sheet =
        MeasuredSheetLayout(SheetFixtureSource(std::string(120, 'i')), {SheetPaper::A4});
    ASSERT_EQ(sheet.title, std::string(120, 'i'));
    const SheetText& title = sheet.texts.front();
    ASSERT_EQ(title.text, sheet.title);
    for (const int dpi : {72, 100}) {
        const double k = dpi / 72.0;
        const QImage image = SheetImage(sheet, dpi);
        const int y = static_cast<int>(std::lround((title.box.top + title.box.height / 2) * k));
        int stems = 0;
        bool inInk = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            stems += ink && !inInk ? 1 : 0;
            inInk = ink;
        }
        EXPECT_EQ(stems, 120) << dpi << " dpi";
    }
}

TEST(SheetPainter, AnExportedPngHoldsThePatternsPixels) {
    const SheetSource source = SheetFixtureSource();
    QTemporaryDir dir;
    const std::string path = dir.filePath("fox.png").toStdString();
    ASSERT_EQ(SavePng(ExportImage(RenderExportPicture(source, {8, true})), path), std::nullopt);
    const QImage read(QString::fromStdString(path));
    ASSERT_EQ(read.size(), QSize(32 * 9 + 1, 32 * 9 + 1));
    EXPECT_EQ(read.pixelColor(0, 0), QColor(64, 64, 64));
    EXPECT_EQ(read.pixelColor(1, 1), QColor(0x7B, 0xF7, 0x10));          // (1, 1) is colour 7
    EXPECT_EQ(read.pixelColor(9 * 20 + 4, 4), QColor(0xFF, 0x94, 0x00)); // (1, 21) is colour 3
}

TEST(SheetPainter, SavingIntoAMissingFolderSaysWhy) {
    QTemporaryDir dir;
    const std::string missingFolder = dir.filePath("no/such/folder/sheet.pdf").toStdString();
    EXPECT_NE(SaveBytes("x", missingFolder), std::nullopt);
}

} // namespace
