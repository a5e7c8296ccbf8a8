/*
 * Drives SendPatternToCommunity against platforms that answer the name prompt and catch the link,
 * so no browser opens. The call takes palette number and grid from the module, asks for a name
 * and, unless the prompt is cancelled, hands one link to OpenUrl. The last test repeats the cancel
 * and accept cases through the shared AppFixture, whose answers are queued instead of fixed.
 */
#include "support/AppFixture.h"

#include "upload/QtUploadAction.h"
#include "upload/UploadLink.h"

#include <gtest/gtest.h>

namespace {

// Records the default text as well, which the shared scripted platform does not keep.
class AskingPlatform final : public Platform {
public:
    // Given to each prompt and never used up; left unset, it is a cancel.
    std::optional<QString> answer;
    QStringList prompts;
    QStringList defaults;
    QStringList openedUrls;

    // Sending must stay silent: a message fails the test, even though OpenUrl below reports
    // failure each time.
    void ShowMessage(const QString&) override { ADD_FAILURE() << "no message is ever shown"; }
    std::optional<QString> AskText(const QString& prompt, const QString& defaultText) override {
        prompts << prompt;
        defaults << defaultText;
        return answer;
    }
    QImage ClipboardImage() override { return {}; }
    void SetClipboardImage(const QImage&) override {}
    bool OpenUrl(const QString& url) override {
        openedUrls << url;
        return false; // a browser that fails to start is not reported
    }
    SaveChoice AskSaveChanges(const QString&) override {
        ADD_FAILURE() << "nothing is ever asked";
        return SaveChoice::Cancel;
    }
    bool ChoosePrinter(QPrinter&) override { return false; }
    std::string RunOpenDialog(const FileDialogRequest&) override { return {}; }
    std::string RunSaveDialog(const FileDialogRequest&) override { return {}; }
};

// A module ready to send. Cell (1, 1) is A, cell (32, 32) is 2 and the rest are F, so both ends of
// the bitmap show the cell order. The palette must not be 0, or nothing would be asked.
struct Upload {
    Module1 module;
    AskingPlatform platform;
    Upload() {
        module.PatternGrid.Fill(15);
        module.PatternGrid(1, 1) = 10;
        module.PatternGrid(32, 32) = 2;
        module.CurrentPalette = 7;
    }
};

TEST(SendPatternToCommunity, AsksForANameAndOpensTheLink) {
    Upload u;
    u.platform.answer = QString("My Cat!");
    SendPatternToCommunity(u.module, u.platform);
    EXPECT_EQ(u.platform.prompts, QStringList{"Enter Your Pattern Name Here:"});
    EXPECT_EQ(u.platform.defaults, QStringList{"Enter Your Pattern Name Here"});
    ASSERT_EQ(u.platform.openedUrls.size(), 1);
    const QString link = u.platform.openedUrls.front();
    // The expected link comes from the same builder, so the checks below also compare literal
    // pieces of it.
    EXPECT_EQ(link.toStdString(), BuildUploadUrl(7, "My Cat!", u.module.PatternGrid));
    EXPECT_TRUE(link.startsWith(QString("http://") + kCommunityHost +
                                "/pattern_add.asp?PatternID=0&PaletteNumber=7&"));
    EXPECT_TRUE(link.contains("&PatternName=My%20Cat%21&PatternBitmap=A"));
    // Cells (32, 31) and (32, 32) hold 15 and 2.
    EXPECT_TRUE(link.endsWith("F2"));
}

TEST(SendPatternToCommunity, SendsTheNameAsTypedInTheCodePage) {
    struct Case {
        std::optional<QString> answer;
        const char* encoded;
    };
    // Neither the untouched default text nor an empty one counts as a cancel. The é leaves as the
    // single byte E9, not as its UTF-8 pair C3 A9.
    const Case cases[] = {
        {QString("Enter Your Pattern Name Here"),
         "Enter%20Your%20Pattern%20Name%20Here"}, // accepted unchanged
        {QString(""), ""},                        // OK on an empty box
        {QString::fromUtf8("Caf\xC3\xA9"), "Caf%E9"},
    };
    for (const Case& c : cases) {
        Upload u;
        u.platform.answer = c.answer;
        SendPatternToCommunity(u.module, u.platform);
        ASSERT_EQ(u.platform.openedUrls.size(), 1) << c.encoded;
        EXPECT_TRUE(
            u.platform.openedUrls.front().contains(QString("&PatternName=") + c.encoded + "&PatternBitmap="))
            << u.platform.openedUrls.front().toStdString();
    }
}

TEST(SendPatternToCommunity, CancelSendsNothing) {
    Upload u;
    u.platform.answer = std::nullopt;
    SendPatternToCommunity(u.module, u.platform);
    EXPECT_EQ(u.platform.prompts.size(), 1);
    EXPECT_TRUE(u.platform.openedUrls.isEmpty());
}

TEST(SendPatternToCommunity, WithoutAPatternNothingIsAskedOrSent) {
    Upload u;
    // Palette 0 means no pattern, although the grid is filled. With an answer ready, a prompt
    // shown by mistake would also send a link.
    u.module.CurrentPalette = 0;
    u.platform.answer = QString("x");
    SendPatternToCommunity(u.module, u.platform);
    EXPECT_TRUE(u.platform.prompts.isEmpty());
    EXPECT_TRUE(u.platform.openedUrls.isEmpty());
}

TEST(SendPatternToCommunity, TheScriptedPlatformOfTheWholeProgramSeesCancelAsNothingSent) {
    AppFixture f;
    f.module.CurrentPalette = 3;
    f.module.PatternGrid.Fill(1);
    // One answer for each call: the first cancels, the second sends.
    f.platform.inputAnswers = {std::nullopt, QString("ok")};
    SendPatternToCommunity(f.module, f.platform);
    EXPECT_TRUE(f.platform.openedUrls.isEmpty());
    SendPatternToCommunity(f.module, f.platform);
    ASSERT_EQ(f.platform.openedUrls.size(), 1);
    EXPECT_TRUE(
        f.platform.openedUrls.front().endsWith("&PatternName=ok&PatternBitmap=" + QString(1024, '1')));
    // The cancelled call asked too, hence two prompts for one link.
    EXPECT_EQ(f.platform.inputPrompts,
              QStringList({"Enter Your Pattern Name Here:", "Enter Your Pattern Name Here:"}));
}

} // namespace
