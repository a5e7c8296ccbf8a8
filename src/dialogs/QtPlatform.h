#pragma once
// Everything modal or outside the program: message and input boxes, file dialogs, the clipboard and
// the user's browser. Windows call it through `Platform`; tests replace it with a scripted one.

#include "dialogs/FileDialogHost.h"

#include <QFileDialog>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// The answers to "Save the collection before closing?" and its like.
enum class SaveChoice { Save, Discard, Cancel };

class Platform : public FileDialogHost {
public:
    // A message box with OK only, captioned "Tessellon".
    virtual void ShowMessage(const QString& text) = 0;
    // A modal input box with OK and Cancel; empty optional on Cancel.
    virtual std::optional<QString> AskText(const QString& prompt, const QString& defaultText) = 0;
    // The picture on the clipboard; a null image when it holds none. Throws std::runtime_error
    // naming its size when it holds one too large to take in.
    virtual QImage ClipboardImage() = 0;
    // The local file the clipboard names (a file copied in a file manager, the first of several) when
    // it holds no picture itself; empty otherwise.
    virtual QString ClipboardFile() { return {}; }
    // Empties the clipboard and puts the picture on it.
    virtual void SetClipboardImage(const QImage& image) = 0;
    // Opens an address in the user's default browser; false when nothing could open it.
    virtual bool OpenUrl(const QString& url) = 0;
    // A modal question with Save, Discard and Cancel; Cancel when the box is closed otherwise.
    virtual SaveChoice AskSaveChanges(const QString& question) = 0;
    // The print dialog for `printer`, which keeps what the user chose; false on Cancel.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
};

inline constexpr const char* kAppCaption = "Tessellon";

class QtPlatform final : public Platform {
public:
    // `opener`: the desktop's program that opens a link in the user's browser, given the link's
    // text as its one argument.
    explicit QtPlatform(QString opener = QStringLiteral("xdg-open")) : opener_(std::move(opener)) {}

    void ShowMessage(const QString& text) override;
    std::optional<QString> AskText(const QString& prompt, const QString& defaultText) override;
    QImage ClipboardImage() override;
    QString ClipboardFile() override;
    void SetClipboardImage(const QImage& image) override;
    bool OpenUrl(const QString& url) override;
    SaveChoice AskSaveChanges(const QString& question) override;
    bool ChoosePrinter(QPrinter& printer) override;
    std::string RunOpenDialog(const FileDialogRequest& request) override;
    std::string RunSaveDialog(const FileDialogRequest& request) override;

private:
    QString opener_;
};

// "desc (*.a *.b)" entries in the dialog's form, in order.
QStringList QtFilterList(const FileDialogRequest& request);

// The open or save dialog for a request, set up but not shown.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode);
