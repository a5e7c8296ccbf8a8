/*
 * Builds the Help menu's pages as rich-text dialogs. Both makers pass their title and HTML to
 * MakePage, which sets up the window, the label and a Close button, and then give the page an
 * object name. Nothing is shown here: the caller gets a hidden window and shows it. Closing
 * deletes the page, so a caller that keeps the pointer needs one that notices this, such as
 * QPointer.
 */
#include "app/QtHelpPages.h"

#include "dialogs/QtPlatform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr const char* kLicence = "MIT";

// Shown as rich text, so a literal < or & has to be written as an entity. Ctrl+1 and Ctrl+2 repeat
// the shortcuts set in QtMainWindow::BuildMenus and must change with them.
constexpr const char* kGettingStarted =
    "<h3>Getting started</h3>"
    "<p><b>1. Take a picture in.</b> Click the small picture at the top left (the dog at first) and "
    "choose a file, or right-click it to paste a picture you have copied, or drop a picture file onto "
    "the window. A middle click samples the same picture again, for instance after you change "
    "<i>If tiny image is opened...</i>.</p>"
    "<p><b>2. Convert it.</b> Press <i>Closest Color</i> (Ctrl+1) or <i>Semi-Random (Speckly)</i> "
    "(Ctrl+2). The 16 squares show your picture in each of the game's 16 palettes, and the text under "
    "the buttons names the two that look closest.</p>"
    "<p><b>3. Pick a result.</b> Click one of the 16 squares to open it in the Design View, a large grid "
    "with a number in every cell. Right-click a square to copy it as a picture.</p>"
    "<p><b>4. Copy it into the game.</b> In the game's pattern editor choose the palette with the same "
    "number, then paint the cells one by one as the Design View shows them.</p>"
    "<p><b>5. Keep it.</b> Double-click the small preview in the Design View to add the pattern to your "
    "collection; the Collection window names, orders and saves it.</p>"
    "<p><b>Larger pictures.</b> <i>Convert \u25B8 Mural\u2026</i> lays the picture over up to 4 \u00D7 4 "
    "patterns in one palette, so that they join without seams; add all of them to the collection or "
    "print their design sheets at once.</p>";

QWidget* MakePage(QWidget* owner, const QString& title, const QString& text) {
    auto* page = new QDialog(owner, Qt::Window); // modeless
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowTitle(title);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    // With word wrap on, this keeps the text from being laid out as a narrow, tall column.
    label->setMinimumWidth(420);
    QFont readable = label->font(); // longer text than the controls' captions: a size to read
    readable.setPixelSize(12);
    label->setFont(readable);
    layout->addWidget(label);
    // Close has the reject role, so a click on it arrives as rejected.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, page);
    QObject::connect(buttons, &QDialogButtonBox::rejected, page, &QWidget::close);
    // Read and done: Esc, and Return on the one button, close it as they close a dialog; closed,
    // not just hidden, so that it goes.
    QObject::connect(page, &QDialog::rejected, page, &QWidget::close);
    layout->addWidget(buttons);
    return page;
}

} // namespace

QWidget* MakeGettingStartedPage(QWidget* owner) {
    QWidget* page = MakePage(owner, QStringLiteral("Getting Started"), kGettingStarted);
    page->setObjectName("GettingStarted");
    return page;
}

QWidget* MakeAboutPage(QWidget* owner) {
    // One arg call fills all five placeholders in a single pass, so a % inside a value is not
    // taken for another placeholder. QT_VERSION_STR is the Qt compiled against and qVersion() the
    // one loaded at run time; with a shared Qt they can differ.
    const QString text =
        QStringLiteral("<h3>%1 %2</h3>"
                       "<p>Turns a picture into design patterns for Animal Crossing, in all 16 palettes "
                       "at once, with a numbered grid to copy into the game.</p>"
                       "<p>Licence: %3</p>"
                       "<p>Built with Qt %4, running on Qt %5.</p>")
            .arg(kAppCaption, TESSELLON_VERSION, kLicence, QT_VERSION_STR, qVersion());
    QWidget* page = MakePage(owner, QStringLiteral("About Tessellon"), text);
    page->setObjectName("About");
    return page;
}
