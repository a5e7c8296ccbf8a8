#include "dialogs/QtPlatform.h"

#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "widgets/QtFileDrag.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>
#include <stdexcept>

namespace {

QWidget* DialogParent() {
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

// At the program's small font the detail view cut its Size, Type and Date columns ("pla...ent")
// and the places beside it their names: they take the width of what they show, the file names the
// rest, and the dialog has room for all.
void GiveDetailColumnsRoom(QFileDialog& dialog) {
    constexpr QSize kRoom(760, 460);
    auto* places = dialog.findChild<QListView*>("sidebar");
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    if (places && splitter && splitter->count() == 2) {
        const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 12;
        splitter->setSizes({placesWidth, kRoom.width() - placesWidth});
    }
    if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    dialog.resize(dialog.sizeHint().expandedTo(kRoom));
}

std::string RunDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, mode);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().first().toStdString();
}

} // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QWidget* owner = request.owner != 0 ? QWidget::find(static_cast<WId>(request.owner)) : DialogParent();
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(mode);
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
    dialog->setDirectory(startInfo.isDir() ? start : startInfo.absolutePath());
    if (!startInfo.isDir()) {
        dialog->selectFile(startInfo.fileName());
    }
    const QStringList filters = QtFilterList(request);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.value(request.selectedFilter, filters.first()));
    }
    if (!request.defaultExtension.empty()) {
        dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    GiveDetailColumnsRoom(*dialog);
    return dialog;
}

QStringList QtFilterList(const FileDialogRequest& request) {
    QStringList list;
    for (const FileFilter& filter : request.filters) {
        QStringList masks;
        QStringList qtMasks;
        for (const std::string& mask : filter.masks) {
            masks << QString::fromStdString(mask);
            // "*.*" is every file, as where the masks come from; to Qt it would need a dot.
            qtMasks << (mask == "*.*" ? QStringLiteral("*") : QString::fromStdString(mask));
        }
        const QString description = QString::fromStdString(filter.description);
        const QString qt = qtMasks.join(' ');
        // A description that already shows its masks ("Text (*.a)", or just "*.a") keeps them in
        // their place, in Qt's form, and is not given them twice.
        QString shownAs;
        for (const QChar separator : {QChar(' '), QChar(';')}) {
            const QString written = masks.join(separator);
            if (description == written || description.endsWith('(' + written + ')')) {
                shownAs = written;
            }
        }
        if (!shownAs.isEmpty()) {
            list << QString(description).replace(description.lastIndexOf(shownAs), shownAs.size(), qt);
        } else {
            list << (description.isEmpty() ? qt : QStringLiteral("%1 (%2)").arg(description, qt));
        }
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
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

QImage QtPlatform::ClipboardImage() {
    // A picture too large to take is named with its size before Qt would refuse to decode it and
    // leave only "no picture": its header tells the size. Every image format offered carries the
    // same picture, so the first that tells its size is enough.
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        for (const QString& format : data->formats()) {
            if (!format.startsWith("image/")) {
                continue;
            }
            QByteArray bytes = data->data(format);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const auto sides = PictureSizeOf(reader, bytes);
            if (!sides) {
                continue;
            }
            if (const std::optional<std::string> tooLarge = SizeRefusal(sides->first, sides->second)) {
                throw std::runtime_error(*tooLarge);
            }
            break;
        }
    }
    return QGuiApplication::clipboard()->image();
}

QString QtPlatform::ClipboardFile() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return !data || data->hasImage() ? QString() : FirstLocalFile(data);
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
        return QProcess::startDetached(program, {url});
    }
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
    default:
        return SaveChoice::Cancel;
    }
}

bool QtPlatform::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

std::string QtPlatform::RunOpenDialog(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptOpen);
}

std::string QtPlatform::RunSaveDialog(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptSave);
}
