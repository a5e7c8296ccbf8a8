/*
 * Carries out the program's requests to the desktop with Qt: message, text, file and print
 * dialogs, the clipboard and opening links. The file dialogs share one path: MakeFileDialog turns
 * a FileDialogRequest into a configured QFileDialog, and RunDialog runs it and hands back the
 * chosen path. A cancelled file dialog comes back as an empty string, a cancelled text prompt as
 * nullopt.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

QWidget* DialogParent() {
    // Null when none of the program's windows is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

QString StartPath(const FileDialogRequest& request) {
    const QString name = QString::fromStdString(request.initialFileName);
    const QString folder = QString::fromStdString(request.initialFolder);
    if (name.isEmpty()) {
        return folder;
    }
    return QDir(folder).filePath(name); // a name with its own folder keeps it
}

std::string RunDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, mode);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().first().toStdString();
}

} // namespace

// Only sets the dialog up; running it is left to the caller, who owns it even when it also has a
// parent widget.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    // An owner handle that belongs to no widget of this program gives null, and the active window
    // is not tried in its place.
    QWidget* owner = request.owner != 0 ? QWidget::find(static_cast<WId>(request.owner)) : DialogParent();
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(mode);
    // Opening needs a file that exists, while saving must accept a name that is still new.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // No question before an existing file is replaced, as the save has always behaved.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    // "*.jpg" also shows PHOTO.JPG, as masks do where the dialog comes from.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    if (!request.title.empty()) {
        dialog->setWindowTitle(QString::fromStdString(request.title));
    }
    const QString start = StartPath(request);
    const QFileInfo startInfo(start);
    // A start path that is no existing folder is split into folder and name: "/pics/cat.jpg" opens
    // "/pics" with "cat.jpg" selected. A missing folder "/pics/old" likewise opens "/pics", with
    // "old" as the name.
    dialog->setDirectory(startInfo.isDir() ? start : startInfo.absolutePath());
    if (!startInfo.isDir()) {
        dialog->selectFile(startInfo.fileName());
    }
    const QStringList filters = QtFilterList(request);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // selectedFilter counts from 0 here, and an index outside the list falls back to the first
        // filter.
        dialog->selectNameFilter(filters.value(request.selectedFilter, filters.first()));
    }
    if (!request.defaultExtension.empty()) {
        dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    return dialog;
}

QStringList QtFilterList(const FileDialogRequest& request) {
    QStringList list;
    for (const FileFilter& filter : request.filters) {
        QStringList masks;
        for (const std::string& mask : filter.masks) {
            masks << QString::fromStdString(mask);
        }
        // Qt reads the masks from the parentheses, separated by spaces: "Images" with two masks
        // becomes "Images (*.jpg *.bmp)". Both texts go in through one arg call, so a "%2" inside
        // a description is not replaced.
        list << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.description), masks.join(' '));
    }
    return list;
}

void QtPlatform::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kAppCaption, text, QMessageBox::Ok, DialogParent());
    box.exec();
}

std::optional<QString> QtPlatform::AskText(const QString& prompt, const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(DialogParent(), kAppCaption, prompt, QLineEdit::Normal, defaultText, &ok);
    // The flag, not the text, decides: an empty answer confirmed with OK is returned as an empty
    // string.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

QImage QtPlatform::ClipboardImage() {
    // The image is null when the clipboard holds no picture.
    return QGuiApplication::clipboard()->image();
}

void QtPlatform::SetClipboardImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

bool QtPlatform::OpenUrl(const QString& url) {
    // The opener gets the link exactly as built: a QUrl would turn %5F, %2D, %2E and %7E back
    // into "_", "-", "." and "~", and the page would receive another text than the one printed.
    const QString program = QStandardPaths::findExecutable(opener_);
    if (!program.isEmpty()) {
        // True means that the opener was started, not that the page was shown. The link is passed
        // as one argument with no shell in between, so "&" needs no quoting.
        return QProcess::startDetached(program, {url});
    }
    // Reached when the opener is not found. The link must already be percent-encoded, as strict
    // parsing turns down characters that a URL may not hold.
    return QDesktopServices::openUrl(QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode));
}

SaveChoice QtPlatform::AskSaveChanges(const QString& question) {
    QMessageBox box(QMessageBox::NoIcon, kAppCaption, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogParent());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Escape and closing the box arrive here too, through the escape button, so neither can
    // discard changes.
    default:
        return SaveChoice::Cancel;
    }
}

bool QtPlatform::ChoosePrinter(QPrinter& printer) {
    // The dialog writes the user's settings into the caller's printer, which is ready to use once
    // this returns true.
    QPrintDialog dialog(&printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

std::string QtPlatform::RunOpenDialog(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptOpen);
}

std::string QtPlatform::RunSaveDialog(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptSave);
}
