// The mural window, opened from the main window's "Convert" menu and driven by keys and the mouse.
#include "convert/PictureFixtures.h"
#include "sheet/PdfText.h"
#include "support/MainWindowFixture.h"

#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/frmACS.h"
#include "convert/QtGuiPictureDecoder.h"
#include "design/frmTemplate.h"
#include "mural/MuralPreviewWidget.h"
#include "mural/frmMural.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Member order matters: `f` and `photo` are both initialised from `dir`, so it has to be declared
// first. Destruction runs the other way, and the folder outlives the window that keeps its
// settings file there.
struct MuralApp {
    QTemporaryDir dir;
    MainWindowFixture f{dir.filePath("tessellon.ini")};
    QString photo = fixtures::Write(dir, "garden.png", fixtures::Photo(256, 128), "PNG");

    // Takes `picture` in by File ▸ Open Picture…, then opens Convert ▸ Mural….
    frmMural& Open(const QString& picture) {
        // The answer is queued before the menu action runs, because the action asks for a file
        // name while it is being triggered.
        f.platform.openAnswers.push_back(picture.toStdString());
        f.window->Action("actionOpenPicture")->trigger();
        f.window->Action("actionMural")->trigger();
        EXPECT_TRUE(f.app.mural);
        return *f.app.mural;
    }
    frmMural& Window() { return *f.app.mural; }
    // The cast gives null when the named control is of another type than the one asked for.
    template <typename Widget> Widget* Control(const char* name) {
        return qobject_cast<Widget*>(Window().Control(name));
    }
    // Types a new value into a spin box, as the user does.
    void Type(const char* spinBox, const char* value) {
        // Ctrl+A selects the old value so that the typed digits replace it. A spin box reports its
        // value on every keystroke by default, so no Enter or loss of focus is needed before the
        // model is read.
        QSpinBox* box = Control<QSpinBox>(spinBox);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, value);
    }
    void Click(const char* button) { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }
    std::string File(const char* name) { return dir.filePath(name).toStdString(); }
};

// The mural the main window's picture gives with default options, worked out here.
Mural ExpectedMural(const Module1& module, const QString& path, MuralSize size, MuralPalette palette) {
    const QImage picture = DecodePictureFile(path);
    const CellBox box = SampleMural(ViewOf(picture), false, PictureOptions{}, size);
    MersenneRandom random(1);
    return ConvertMural(box, size, {module, module.ColorValid}, {}, palette, random);
}

TEST(MuralWindow, OpensOnTheMainWindowsPictureAndFollowsTheTilesAndPaletteChosen) {
    MuralApp a;
    frmMural& window = a.Open(a.photo);
    window.show();
    EXPECT_EQ(window.Model().name, "garden");
    ASSERT_TRUE(window.Model().mural);
    // Four tiles in two columns and two rows are what the window starts with, under the default
    // palette rule.
    const Mural twoByTwo = ExpectedMural(a.f.module, a.photo, {2, 2}, {});
    EXPECT_EQ(window.Model().mural->tiles.size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(window.Model().mural->tiles[t].pattern, twoByTwo.tiles[t].pattern) << "tile " << t;
    }
    EXPECT_EQ(a.Control<QLabel>("lblBest")->text().toStdString(), twoByTwo.bestText);
    QListWidget* ranking = a.Control<QListWidget>("lstRanking");
    ASSERT_EQ(ranking->count(), 16);
    // The space after the number is part of the check: without it, "Palette 1" would also match
    // "Palette 16".
    EXPECT_TRUE(ranking->item(0)->text().startsWith(QString("1. Palette %1 ").arg(twoByTwo.rank.best)));

    // Columns and rows are typed one after the other, so the window passes through 4 x 2 before it
    // settles on 4 x 1.
    a.Type("spnColumns", "4");
    a.Type("spnRows", "1");
    EXPECT_EQ(window.Model().size, (MuralSize{4, 1}));
    QComboBox* palette = a.Control<QComboBox>("cmbPalette");
    palette->setFocus();
    // One press of Down moves from the first choice to the second, and the mural must be converted
    // again at once.
    QTest::keyClick(palette, Qt::Key_Down); // "Each tile its own"
    EXPECT_EQ(window.Model().palette.rule, MuralPaletteRule::EachTile);
    const Mural each = ExpectedMural(a.f.module, a.photo, {4, 1}, {MuralPaletteRule::EachTile});
    ASSERT_EQ(window.Model().mural->tiles.size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(window.Model().mural->tiles[t].palette, each.tiles[t].palette) << "tile " << t;
        EXPECT_EQ(window.Model().mural->tiles[t].pattern, each.tiles[t].pattern) << "tile " << t;
    }
    EXPECT_TRUE(a.Control<QLabel>("lblNote")->text().contains("colours may not match across the edges"));

    // Four columns by three rows make 12 tiles, above the 8 that one player holds, so the second
    // note joins the first.
    a.Type("spnRows", "3");
    EXPECT_TRUE(
        a.Control<QLabel>("lblNote")->text().contains("these 12 need more than one player's design slots"));
}

TEST(MuralWindow, ADoubleClickOnATileOpensItInTheDesignView) {
    MuralApp a;
    frmMural& window = a.Open(a.photo);
    window.show();
    // The preview must be on screen and laid out first, or the tile positions read from it below
    // could still change.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* preview = a.Control<MuralPreviewWidget>("picMural");
    const MuralPreviewLayout layout = preview->Layout();
    // TileLeft and TileTop count from 1, while `tiles` counts from 0 row by row: column 2 of row 2
    // is tiles[3]. The 10 pixels put the click well inside the tile.
    const QPoint tile4(layout.TileLeft(2) + 10, layout.TileTop(2) + 10);
    QTest::mouseDClick(preview, Qt::LeftButton, {}, tile4);
    ASSERT_TRUE(a.f.app.designView);
    EXPECT_TRUE(a.f.app.designView->isVisible());
    const MuralTile& tile = window.Model().mural->tiles[3];
    EXPECT_EQ(a.f.module.PatternGrid, tile.pattern);
    EXPECT_EQ(a.f.module.CurrentPalette, tile.palette);

    // The gap between the tiles opens nothing.
    a.f.module.CurrentPalette = 0;
    // Half a gap to the left of the second column lies between the tiles. The palette was set to 0
    // beforehand, a number no tile has, so opening any tile would show.
    QTest::mouseDClick(preview, Qt::LeftButton, {}, QPoint(layout.TileLeft(2) - layout.gap / 2, 10));
    EXPECT_EQ(a.f.module.CurrentPalette, 0);
}

TEST(MuralWindow, AddAllAddsEveryTileNamedInOrderOrNoneWithTheFreeRecordsSaid) {
    MuralApp a;
    frmMural& window = a.Open(a.photo);
    // The collection window is opened before anything is added, so that the test can tell whether
    // an open list is refreshed.
    a.f.app.ShowCollection();
    auto* names = a.f.app.collection->findChild<QListWidget*>("lstNames");
    ASSERT_NE(names, nullptr);
    const int before = CollectionCount(a.f.module);
    a.Click("cmdAddAll");
    ASSERT_EQ(CollectionCount(a.f.module), before + 4);
    EXPECT_EQ(names->count(), before + 4) << "the collection window's list is rebuilt";
    const char* expected[] = {"garden 1-1", "garden 1-2", "garden 2-1", "garden 2-2"};
    // New records go at the end, after the `before` existing ones. Names end in row-column, and
    // the tiles are taken row by row.
    for (int t = 0; t < 4; ++t) {
        const PatternRecord& record = CollectionEntries(a.f.module)[static_cast<std::size_t>(before + t)];
        EXPECT_EQ(TrimmedNameText(record.Name), expected[t]);
        EXPECT_EQ(record.Palette, window.Model().mural->tiles[static_cast<std::size_t>(t)].palette);
    }

    PatternRecord record;
    record.Name = StoreName("kept");
    // Leaves room for exactly two records. The mural's four tiles do not fit, and the count must
    // stay as it was: two tiles added out of four would be a failure too.
    ReplaceCollection(a.f.module, std::vector<PatternRecord>(kMaxAcsEntries - 2, record));
    a.Click("cmdAddAll");
    EXPECT_EQ(CollectionCount(a.f.module), kMaxAcsEntries - 2);
    ASSERT_FALSE(a.f.platform.messages.isEmpty());
    EXPECT_EQ(a.f.platform.messages.last(),
              "The collection has room for 2 more patterns, and the mural has 4 tiles: nothing was added.");
}

TEST(MuralWindow, SheetsForAllSaveOnePdfOfAnOverviewAndAPagePerTile) {
    MuralApp a;
    a.Open(a.photo);
    // The rows stay at 2, so the mural has six tiles.
    a.Type("spnColumns", "3");
    // The name is given without an extension; the saved file is looked for below with ".pdf"
    // added.
    const std::string path = a.File("garden mural");
    a.f.platform.saveAnswers.push_back(path);
    a.Click("cmdSheets");
    ASSERT_EQ(a.f.platform.saveRequests.size(), 1u);
    EXPECT_EQ(a.f.platform.saveRequests[0].initialFileName, "garden.pdf");
    const std::string text = PdfText(path + ".pdf");
    // The extracted text has one form feed per page: an overview and six tiles make 7.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 7);
    // The last tile's page names its row and column and then the mural's size, columns first: row
    // 2, column 3 of 3 × 2.
    EXPECT_NE(text.find("garden 2-3 \u00B7 row 2, column 3 of 3 \u00D7 2"), std::string::npos) << text;
    EXPECT_EQ(a.Control<QLabel>("lblStatus")->text(), "Saved garden mural.pdf");
}

TEST(MuralWindow, APictureTooSmallForTheTilesSaysSoAndOffersNothingToAdd) {
    MuralApp a;
    // Two by two tiles need 64 x 64 cells, more than the 40 x 30 pixels here, so there is no mural
    // and both buttons are off.
    const QString tiny = fixtures::Write(a.dir, "tiny.png", fixtures::Varied(40, 30), "PNG");
    frmMural& window = a.Open(tiny);
    EXPECT_FALSE(window.Model().mural);
    EXPECT_TRUE(a.Control<QLabel>("lblNote")->text().startsWith(
        "The part of the picture to convert is 40 x 30 pixels, fewer than the 64 x 64 cells"));
    EXPECT_FALSE(a.Control<QPushButton>("cmdAddAll")->isEnabled());
    EXPECT_FALSE(a.Control<QPushButton>("cmdSheets")->isEnabled());
    // After this entry the mural is still two rows high. Only the next one brings it down to a
    // single tile, which is accepted although 30 pixels are fewer than its 32 cells.
    a.Type("spnColumns", "1");
    a.Type("spnRows", "1");
    EXPECT_TRUE(window.Model().mural) << "one tile centres a small picture as a pattern does";
    EXPECT_TRUE(a.Control<QPushButton>("cmdAddAll")->isEnabled());
}

} // namespace
