// Window tests run in one QApplication on the offscreen platform: no display, nothing blocks.
#include "app/QtAppStyle.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ApplyAppStyle(application);
    RaisePictureAllocationLimit(); // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
