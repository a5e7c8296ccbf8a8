#pragma once
// A platform for tests: answers dialogs, input boxes and the clipboard from a script and records
// every message and opened link. Nothing ever blocks.

#include "dialogs/QtPlatform.h"

#include <QStringList>
#include <deque>
#include <string>
#include <vector>

class ScriptedPlatform final : public Platform {
public:
    // Answers for the next dialogs, in order; an empty answer is a cancel. No answer left: cancel.
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    QImage clipboard;
    QString clipboardFile; // a file copied in a file manager
    bool openUrlSucceeds = true;
    // Answers to "Save the collection before ...?", in order; none left: Cancel.
    std::deque<SaveChoice> saveChoices;
    // A print dialog's answer is a PDF file the printer writes into instead; empty: Cancel.
    std::deque<std::string> printAnswers;

    // What the program did.
    QStringList messages;
    QStringList openedUrls;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    QStringList inputPrompts;
    QStringList saveQuestions;
    int printDialogs = 0;
    // Runs inside each dialog, before it answers (to look at the windows while it is open).
    std::function<void()> duringDialog;

    void ShowMessage(const QString& text) override { messages << text; }
    std::optional<QString> AskText(const QString& prompt, const QString& defaultText) override;
    QImage ClipboardImage() override { return clipboard; }
    QString ClipboardFile() override { return clipboard.isNull() ? clipboardFile : QString(); }
    void SetClipboardImage(const QImage& image) override { clipboard = image; }
    bool OpenUrl(const QString& url) override;
    SaveChoice AskSaveChanges(const QString& question) override;
    bool ChoosePrinter(QPrinter& printer) override;
    std::string RunOpenDialog(const FileDialogRequest& request) override;
    std::string RunSaveDialog(const FileDialogRequest& request) override;
};
