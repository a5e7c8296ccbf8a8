/*
 * Plays the user's part in each dialog by taking the next answer from a queue that the test filled
 * beforehand. A dialog method records its request, then runs duringDialog if one is set, and only
 * then looks at its queue. The hook can therefore still add or change the answer of the dialog
 * that is open.
 */
#include "support/ScriptedPlatform.h"

#include <QPrinter>

namespace {
// A queued empty string and an empty queue look the same to callers.
std::string TakeFront(std::deque<std::string>& answers) {
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}
} // namespace

std::optional<QString> ScriptedPlatform::AskText(const QString& prompt, const QString& defaultText) {
    inputPrompts << prompt;
    if (duringDialog) {
        duringDialog();
    }
    (void)defaultText;
    // An empty QString in the queue is an accepted empty text here, unlike in the file dialogs.
    if (inputAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

bool ScriptedPlatform::OpenUrl(const QString& url) {
    openedUrls << url;
    return openUrlSucceeds;
}

SaveChoice ScriptedPlatform::AskSaveChanges(const QString& question) {
    saveQuestions << question;
    if (duringDialog) {
        duringDialog();
    }
    if (saveChoices.empty()) {
        return SaveChoice::Cancel;
    }
    const SaveChoice choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

bool ScriptedPlatform::ChoosePrinter(QPrinter& printer) {
    ++printDialogs;
    if (duringDialog) {
        duringDialog();
    }
    const std::string answer = TakeFront(printAnswers);
    if (answer.empty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(answer));
    return true;
}

std::string ScriptedPlatform::RunOpenDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    if (duringDialog) {
        duringDialog();
    }
    return TakeFront(openAnswers);
}

std::string ScriptedPlatform::RunSaveDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    if (duringDialog) {
        duringDialog();
    }
    return TakeFront(saveAnswers);
}
