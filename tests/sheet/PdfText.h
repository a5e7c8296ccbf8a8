#pragma once
// What a PDF file says, as pdftotext reads it, for the tests that look for a sheet's words.

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <string>

inline QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {path, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline std::string PdfText(const std::string& path) {
    return PdfText(QString::fromStdString(path)).toStdString();
}
