#pragma once
// "Convert ▸ Mural…": the picture laid over C x R patterns. The window shows the picture, the
// choice of tiles and palette, the whole mural as it will look and the palettes ranked for it;
// a double click opens a tile in the Design View, and buttons add every tile to the collection or
// save the design sheets of all of them.

#include "convert/PictureOptions.h"
#include "mural/MuralWindowModel.h"
#include "palette/ColorSets.h"
#include "sheet/SheetDialogModel.h"
#include "state/Module1.h"

#include <QImage>
#include <QWidget>
#include <map>
#include <string>

class Platform;
class QLabel;
class QListWidget;
class MuralPreviewWidget;

class frmMural : public QWidget {
    Q_OBJECT
public:
    // `picture` is the main window's picture at its own size, `options` and `stretch` how the main
    // window samples it and `set` the colour set it has chosen; `name` names the tiles at first.
    frmMural(Module1& module, Platform& platform, QImage picture, const PictureOptions& options, bool stretch,
             ColorSet set, const std::string& name);

    const MuralWindowModel& Model() const { return model_; }
    // Every control by name: "lblPicture", "spnColumns", "spnRows", "cmbPalette", "txtName",
    // "chkNumbers", "picMural", "lblNote", "lstRanking", "lblBest", "cmdAddAll", "cmdSheets",
    // "lblStatus".
    QWidget* Control(const std::string& name) const;

    void cmdAddAll_Click();
    void cmdSheets_Click();
    // A double click on tile t of the preview.
    void picMural_DblClick(int tile);

signals:
    // A tile was put into PatternGrid: it is to be shown in the Design View with a new history.
    void patternOpened();
    // Tiles were added to the collection.
    void collectionChanged();

private:
    void BuildControls();
    template <typename Widget> Widget* Name(Widget* widget, const std::string& name);
    // Samples and converts the picture with the choices now made, then shows the result.
    void Convert();
    void ShowModel();

    Module1& module_;
    Platform& platform_;
    QImage picture_;
    PictureOptions options_;
    bool stretch_;
    ColorSet set_;
    MuralWindowModel model_;
    SheetDialogModel sheet_; // the sheets' paper and the folder the last one went to
    std::map<std::string, QWidget*> controls_;
    MuralPreviewWidget* preview_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* best_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* ranking_ = nullptr;
};
