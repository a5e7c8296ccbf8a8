#pragma once
// The platform as the picture intake and the collection's load see it when the user has already
// handed something in (a dropped file or picture, an "Open Recent" entry, a file on the command
// line): the open dialog answers with that file and the clipboard holds that picture, so the very
// same intake and load run as for the dialog. Everything else goes to the real platform.

#include "dialogs/QtPlatform.h"

class QtHandedInPlatform final : public Platform {
public:
    QtHandedInPlatform(Platform& real, std::string file, QImage picture = {})
        : real_(real), file_(std::move(file)), picture_(std::move(picture)) {}

    void ShowMessage(const QString& text) override { real_.ShowMessage(text); }
    std::optional<QString> AskText(const QString& prompt, const QString& defaultText) override {
        return real_.AskText(prompt, defaultText);
    }
    QImage ClipboardImage() override { return picture_; }
    void SetClipboardImage(const QImage& image) override { real_.SetClipboardImage(image); }
    bool OpenUrl(const QString& url) override { return real_.OpenUrl(url); }
    SaveChoice AskSaveChanges(const QString& question) override { return real_.AskSaveChanges(question); }
    bool ChoosePrinter(QPrinter& printer) override { return real_.ChoosePrinter(printer); }
    std::string RunOpenDialog(const FileDialogRequest&) override { return file_; }
    // Nothing is ever saved through it: a save asks the real platform's dialog.
    std::string RunSaveDialog(const FileDialogRequest& request) override {
        return real_.RunSaveDialog(request);
    }

private:
    Platform& real_;
    std::string file_;
    QImage picture_;
};
