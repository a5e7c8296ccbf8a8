#include "dialogs/QtPlatform.h"

#include "state/Module1.h"
#include "upload/UploadLink.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A stand-in for the desktop's opener: writes the argument it was given to a file beside itself.
QString WriteOpener(const QTemporaryDir& dir) {
    const QString path = dir.filePath("opener");
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.got\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// What reaches the browser is the link as built, escapes of "_ - . ~" and all.
TEST(QtPlatform, HandsTheOpenerTheLinksExactText) {
    QTemporaryDir dir;
    const QString opener = WriteOpener(dir);
    PatternTable pattern;
    pattern.Fill(15);
    const std::string link = BuildUploadUrl(7, "a_b-c.d~e f", pattern);
    ASSERT_NE(link.find("a%5Fb%2Dc%2Ed%7Ee%20f"), std::string::npos) << link;

    QtPlatform platform(opener);
    EXPECT_TRUE(platform.OpenUrl(QString::fromStdString(link)));
    QFile got(opener + ".got");
    for (int i = 0; i < 2000 && !got.exists(); ++i) {
        QTest::qWait(10); // the opener runs on its own, detached from the program
    }
    ASSERT_TRUE(got.exists());
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll().toStdString(), link);
}

// A picture too large to take in is named with its size, not taken for an empty clipboard. The
// bitmap is only a header: its size is all that is read.
TEST(QtPlatform, AClipboardPictureTooLargeIsNamedWithItsSize) {
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, "BMP"));
    // The info header's width and height, little-endian.
    const auto setSide = [&bmp](int at, quint32 side) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>((side >> (8 * i)) & 0xFF);
        }
    };
    setSide(18, 17000);
    setSide(22, 17000);
    auto* data = new QMimeData;
    data->setData("image/bmp", bmp);
    QGuiApplication::clipboard()->setMimeData(data);

    QtPlatform platform;
    try {
        platform.ClipboardImage();
        ADD_FAILURE() << "the picture was taken";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("17000 \u00d7 17000 pixels"), std::string::npos)
            << error.what();
    }

    QGuiApplication::clipboard()->setImage(small);
    EXPECT_EQ(platform.ClipboardImage().size(), QSize(3, 2));
    QGuiApplication::clipboard()->clear();
}

// A file manager's copy puts the files on the clipboard as a list of addresses: the first local file
// is the one taken; picture data, when there is any, comes first.
TEST(QtPlatform, TheClipboardNamesTheFileAFileManagerCopied) {
    struct Case {
        const char* what;
        QList<QUrl> urls;
        bool withPicture;
        QString file;
    };
    const Case cases[] = {
        {"one file", {QUrl::fromLocalFile("/pictures/dog.png")}, false, "/pictures/dog.png"},
        {"a web address, then a file",
         {QUrl("https://example.org/cat.png"), QUrl::fromLocalFile("/p/cat.jpg"),
          QUrl::fromLocalFile("/p/b.jpg")},
         false,
         "/p/cat.jpg"},
        {"only a web address", {QUrl("https://example.org/cat.png")}, false, ""},
        {"a file beside picture data", {QUrl::fromLocalFile("/pictures/dog.png")}, true, ""},
        {"nothing", {}, false, ""},
    };
    QtPlatform platform;
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        data->setUrls(c.urls);
        if (c.withPicture) {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            data->setImageData(picture);
        }
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_EQ(platform.ClipboardFile(), c.file) << c.what;
    }
    QGuiApplication::clipboard()->clear();
}

} // namespace
