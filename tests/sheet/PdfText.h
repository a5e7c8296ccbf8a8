#pragma once
// What a PDF file says, as poppler's tools read it: its words (pdftotext), its information
// (pdfinfo) and its pictures (pdfimages), for the tests that look into a sheet.

#include "palette/ColorArithmetic.h"
#include "types/PatternTable.h"
#include "types/Table.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// The standard output of a poppler tool run on `arguments`.
inline QString PopplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfText(const QString& path) {
    return PopplerOutput("pdftotext", {path, "-"});
}

inline std::string PdfText(const std::string& path) {
    return PdfText(QString::fromStdString(path)).toStdString();
}

// One field of pdfinfo's report ("Title", "Page size"), as it prints it.
inline QString PdfInfoField(const QString& path, const QString& field) {
    const QString report = PopplerOutput("pdfinfo", {path});
    const QRegularExpression line("^" + QRegularExpression::escape(field) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1);
}

// The encoding of every picture in the file, as `pdfimages -list` names it ("jpeg", "image"...).
inline QStringList PdfImageEncodings(const QString& path) {
    const QStringList lines = PopplerOutput("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    QStringList encodings;
    for (qsizetype i = 2; i < lines.size(); ++i) { // after the heading and its rule
        const QStringList columns = lines[i].split(' ', Qt::SkipEmptyParts);
        if (columns.size() > 8) {
            encodings.push_back(columns[8]);
        }
    }
    return encodings;
}

// The file's first picture as its pixels are stored (`pdfimages -png`).
inline QImage PdfFirstImage(const QString& path) {
    QTemporaryDir dir;
    PopplerOutput("pdfimages", {"-png", "-f", "1", "-l", "1", path, dir.filePath("image")});
    const QStringList found = QDir(dir.path()).entryList({"image-*.png"}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QImage() : QImage(dir.filePath(found.front()));
}

// How many pixels of a stored picture of the pattern differ from the colour of the cell they lie
// in; 0 when the picture was stored without loss.
inline int PixelsOffTheirCell(const QImage& picture, const Table1<PackedColor, 15>& colors,
                              const PatternTable& pattern) {
    int off = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int v = pattern(y * 32 / picture.height() + 1, x * 32 / picture.width() + 1);
            const Rgb cell = SplitColor(colors(v));
            if (picture.pixelColor(x, y) != QColor(cell.red, cell.green, cell.blue)) {
                ++off;
            }
        }
    }
    return off;
}
