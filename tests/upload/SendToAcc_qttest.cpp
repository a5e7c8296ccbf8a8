/*
 * Clicks through the whole program, from the palette viewer through conversion to the design view,
 * and checks the link that its send button opens. The steps depend on each other: the colour must
 * be excluded before converting, and a result must be opened before there is a design view to send
 * from.
 */
#include "support/AppFixture.h"

#include "design/frmTemplate.h"
#include "palette/ColorLabelGridWidget.h"
#include "palette/frmPalette.h"
#include "types/PatternText.h"
#include "upload/UploadLink.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole road: exclude a colour in the viewer, convert, open a result, send it.
TEST(SendToAcc, TheDesignViewButtonSendsTheOpenPatternAndCancelSendsNothing) {
    AppFixture f;
    QTest::mouseClick(f.main->Control("cmdShowPalette"), Qt::LeftButton);
    auto* grid = static_cast<ColorLabelGridWidget*>(f.app.paletteViewer->Control("lblColorGrid"));
    // The dog's white ground is colour 15 of palette 5.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->LabelRect(ColorLabelIndex(5, 15)).center());
    // ColorValid takes the colour first, while ColorLabelIndex above takes the palette first.
    ASSERT_EQ(f.module.ColorValid(15, 5), 0);
    QTest::mouseClick(f.main->Control("cmdClosest"), Qt::LeftButton);
    QTest::mouseClick(f.main->Control("picTureD5"), Qt::LeftButton);
    ASSERT_NE(f.app.designView, nullptr);
    ASSERT_EQ(f.module.CurrentPalette, 5);

    // The first click on the button takes "Dog", the second takes the cancel.
    f.platform.inputAnswers = {QString("Dog"), std::nullopt};
    QWidget* send = f.app.designView->Control("cmdToACC");
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(f.platform.openedUrls.size(), 1);
    const std::string link = f.platform.openedUrls.front().toStdString();
    EXPECT_EQ(link, BuildUploadUrl(5, "Dog", f.module.PatternGrid));
    // The bitmap is the link's last parameter, so its 1024 digits are the tail.
    const std::string bitmap = link.substr(link.size() - 1024);
    EXPECT_EQ(bitmap, PatternToHex(f.module.PatternGrid));
    EXPECT_EQ(bitmap.find('F'), std::string::npos) << "the excluded colour 15 travels nowhere";

    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(f.platform.inputPrompts.size(), 2);
    EXPECT_EQ(f.platform.openedUrls.size(), 1) << "Cancel opens nothing";
}

} // namespace
