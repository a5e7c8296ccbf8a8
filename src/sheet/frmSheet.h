#pragma once
// The design sheet window: a preview of the printable sheet, its style, legend and paper, and the
// buttons that save it as PDF or PNG, print it, or export the pattern as a picture. It belongs to
// the window it was opened from and shows that window's pattern.

#include "sheet/SheetDialogModel.h"
#include "sheet/SheetLayout.h"
#include "sheet/SheetSource.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class Platform;
class QLabel;
class QCheckBox;

class frmSheet : public QWidget {
    Q_OBJECT
public:
    using SourceFunction = std::function<SheetSource()>;

    frmSheet(Platform& platform, SourceFunction source, QWidget* owner);

    // The sheet window of `owner`, made hidden when it has none, now showing `source`.
    static frmSheet& For(Platform& platform, QWidget* owner, SourceFunction source);
    // The sheet window of `owner`; none when it has none.
    static frmSheet* Of(QWidget* owner);

    // The pattern it shows may have changed: a window on the screen shows it as it is now.
    void FollowShownPattern();

    const SheetDialogModel& Model() const { return model_; }
    // Every control by name: "optPrinter", "optColour", "optFaint", "optOmit", "optA4", "optLetter",
    // "txtDpi", "cmdSavePdf", "cmdSavePng", "cmdPrint", "txtScale", "chkGrid", "cmdExportPicture",
    // "lblPreview", "lblStatus".
    QWidget* Control(const std::string& name) const;

    // The handlers, one per button.
    void cmdSavePdf_Click();
    void cmdSavePng_Click();
    void cmdPrint_Click();
    void cmdExportPicture_Click();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // A new window's size: its preview a good share of the screen's height.
    void SizeForScreen();
    // Names a control just made, for Control(); returns it as made.
    template <typename Widget> Widget* Name(Widget* widget, const std::string& name);
    // Copies the model onto the controls and redraws the preview from the pattern as it is now.
    void ShowModel();
    // Draws the sheet last shown as large as the preview's room allows.
    void ShowPreview();
    // The pattern as it is now; a status about another one is dropped.
    SheetSource FollowSource();
    SheetLayout Layout(const SheetSource& source) const;
    // Asks for a file of `kind`; empty when the user cancelled.
    std::string AskPath(SheetFileKind kind, const std::string& title);
    void Report(const std::optional<std::string>& failure, const std::string& path);

    Platform& platform_;
    SourceFunction source_;
    SheetDialogModel model_;
    std::map<std::string, QWidget*> controls_;
    SheetLayout shown_; // the sheet the preview shows
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* grid_ = nullptr;
};
