/*
 * Puts one wrapped, rich-text label into a top-level window; the constructor does all the work.
 */
#include "app/frmThanks.h"

#include <QLabel>
#include <QVBoxLayout>

frmThanks::frmThanks() : QWidget(nullptr, Qt::Window) {
    setWindowTitle("Thanks!");
    auto* text = new QLabel(
        "<p><b>Thank you!</b></p>"
        "<p>Tessellon exists because players kept copying patterns into their towns one cell at a time "
        "and sharing how they did it.</p>"
        "<p>Thanks to everyone who measured the palette colours by eye and by camera, so that four "
        "colour sets could be offered; to the players who tested each conversion against their own "
        "photographs; and to the community that collects and shares patterns.</p>"
        "<p>Happy designing!</p>",
        this);
    // Without wrapping, each paragraph would be laid out as one long line and cut off at the fixed
    // width of 320 set below.
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    setFixedWidth(320);
}
