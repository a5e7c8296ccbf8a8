#pragma once
// The main window: picture intake, the two conversions, the 16 previews, the colour sets, the
// Design View's options and the buttons that open the other windows.

#include "app/MainWindowModel.h"
#include "app/QtPictureIntake.h"
#include "app/StatusText.h"
#include "design/DesignViewOptionsFrame.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SurfaceWidget;

class frmMain : public QWidget, public DesignViewOptionsFrame {
    Q_OBJECT
public:
    // Runs the start-up sequence with `random` as the program's one generator. The other windows
    // are reached by the signals alone.
    frmMain(Module1& module, Platform& platform, CdlgEx& dialog, std::unique_ptr<RandomSource> random);

    MainWindowModel& Model() { return model_; }
    const MainWindowModel& Model() const { return model_; }

    // The "Design View Options" frame as it stands now, and writing its texts back.
    DesignViewOptions ReadDesignViewOptions() const override;
    void WriteDesignViewOptionTexts(const DesignViewOptions& options) override;

    // Shows what the model's surfaces hold now, at once.
    void ShowOriginal();
    void ShowPreview(int palette);

    // The form, its previews and the "Original" box drawn at `percent` (100, 150 or 200; anything
    // else is 100), every place read from the layout table.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    // "Mark the best two": a frame around the previews of the two best palettes of the results shown.
    void SetMarkBest(bool on);
    bool MarkBest() const { return markBest_; }

    // A control by its name (see MainWindowLayout); previews are "picTureD1".."picTureD16", their
    // numbers "lblPreviewNumber1".., their frames "markPreview1"..; the "Original" box is also
    // "picTureD0".
    QWidget* Control(const std::string& name) const;

    // The handlers, one per control event.
    void cmdClosest_Click();
    void cmdClosestTwo_Click();
    void picTureD_MouseDown(int index, Qt::MouseButton button);
    void optColorSet_Click(ColorSet set);
    void cmdShowACS_Click();
    void cmdShowPalette_Click();
    void cmdThanks_Click();

    // A picture file, or picture data, the user handed in without the dialog (dropped, from the
    // recent list, on the command line): the same intake and error path as the "Original" box.
    void TakeHandedInPicture(const std::string& file);
    void TakeHandedInPicture(const QImage& picture);

    // The "Picture" menu changed Model().Picture: samples the held picture again with it and redoes
    // the conversion shown. When the picture cannot be sampled so (its file has gone), the error path
    // runs and the options go back to those last applied; returns false then.
    bool ApplyPictureOptions();
    // The held picture at its own size, decoded again when only its stretch is held. When that
    // fails (its file has gone), the error path runs and the picture is null.
    QImage HeldFullPicture();
    // The held picture's file name without its suffix; "Mural" for one from the clipboard or built in.
    QString HeldPictureName() const;

signals:
    // A result was put into PatternGrid: it is to be shown in the Design View with a new history.
    void patternOpened();
    // "Show &ACS Form", "Show &Palette Form", "Thanks!".
    void collectionWanted();
    void paletteViewerWanted();
    void thanksWanted();
    // What just happened, in one line, for the status line.
    void happened(const QString& text);
    // The picture options changed other than through the menu (a new picture forgets a chosen square).
    void pictureOptionsChanged();
    // A picture was taken in from this file.
    void pictureFileTaken(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BindControls();
    // Every control placed and sized from the layout table at the zoom in force.
    void PlaceControls();
    void ShowBestMarks();
    void LoadSamplePicture();
    // Shows `method`'s button pressed while `convert` runs, then the ranking and what happened.
    template <typename Convert> void RunConversion(ShownConversion method, Convert convert);
    // `dropped`: picture data handed in by a drop rather than pasted.
    void TakeIn(Platform& platform, PictureIntake intake, bool dropped = false);
    void TakeHandedIn(const std::string& file, const QImage& picture);
    void ShowFailure(const QString& description);
    // A failure to read the held picture again, which the user did not ask for by naming a file:
    // when its file has gone, says so and what was kept; otherwise the error path.
    void ShowRereadFailure(const QString& description);
    void ShowPictureOptions();

    Module1& module_;
    Platform& platform_;
    CdlgEx& dialog_;
    MainWindowModel model_;
    HeldPicture heldPicture_;       // the picture last taken in; the sample picture until then
    PictureOptions appliedPicture_; // the options the "Original" box was last sampled with
    int zoom_ = 100;
    bool markBest_ = false;

    // The controls the window works with, bound once by name after they are built.
    SurfaceWidget* picOriginal_ = nullptr;
    std::array<SurfaceWidget*, 16> previews_{}; // picTureD(1..16)
    std::array<QFrame*, 16> marks_{};           // the frames of the best two, behind the previews
    QPushButton* cmdClosest_ = nullptr;
    QPushButton* cmdClosestTwo_ = nullptr;
    QPushButton* cmdShowACS_ = nullptr;
    QPushButton* cmdShowPalette_ = nullptr;
    QPushButton* cmdThanks_ = nullptr;
    QLabel* lblBest_ = nullptr;
    QLabel* lblPictureOptions_ = nullptr;
    QRadioButton* optACCommunity_ = nullptr;
    QRadioButton* optVendrickNew_ = nullptr;
    QRadioButton* optOrvane_ = nullptr;
    QRadioButton* optVendrickOld_ = nullptr;
    QRadioButton* optStretch_ = nullptr;
    QRadioButton* optCenter_ = nullptr;
    QLineEdit* txtCellSide_ = nullptr;
    QLineEdit* txtCellBetween_ = nullptr;
    QLineEdit* txtCellFontSize_ = nullptr;
    QLineEdit* txtR_ = nullptr;
    QLineEdit* txtG_ = nullptr;
    QLineEdit* txtB_ = nullptr;
    QLineEdit* txtRD_ = nullptr;
    QLineEdit* txtGD_ = nullptr;
    QLineEdit* txtBD_ = nullptr;
    QCheckBox* chkNumbers_ = nullptr;
    QCheckBox* chkPrinterFriendly_ = nullptr;
    QCheckBox* chkQuarters_ = nullptr;
    QRadioButton* optSolo_ = nullptr;
    QRadioButton* optFour_ = nullptr;
    QRadioButton* optMix_ = nullptr;
};
