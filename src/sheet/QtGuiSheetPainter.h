#pragma once
// Draws a laid-out design sheet with Qt Gui onto any paint device: a PDF (text stays text), a
// picture at a chosen resolution, or a printer. Shared by the windows and tessellon-cli.

#include "sheet/PictureExport.h"
#include "sheet/SheetLayout.h"

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The width of a title in the font the sheet draws it in (see TitleWidth).
double MeasuredTitleWidth(const std::string& text, double size);

// The sheet laid out with its title fitted by the measured width of its text.
SheetLayout MeasuredSheetLayout(const SheetSource& source, const SheetOptions& options);

// Draws the sheet on a painter whose device has `unitsPerPoint` device units to a point, from the
// page's top-left corner. Fonts are sized for the device's own resolution.
void PaintSheet(QPainter& painter, const SheetLayout& sheet, double unitsPerPoint);

// Sets a paged device (PDF writer or printer) to the sheet's paper, portrait, without margins.
void PrepareSheetPage(QPagedPaintDevice& device, const SheetLayout& sheet);

// The sheet as a one-page PDF document.
QByteArray SheetPdf(const SheetLayout& sheet);

// A PDF document of several pages titled `title`, page i on the paper of pages[i] (at least one),
// drawn by draw(i, painter, unitsPerPoint).
using PageDrawing = std::function<void(int page, QPainter& painter, double unitsPerPoint)>;
QByteArray PagesPdf(const std::string& title, const std::vector<const SheetLayout*>& pages,
                    const PageDrawing& draw);

// The sheet as a picture at `dpi` dots per inch (which the picture also records), on white.
QImage SheetImage(const SheetLayout& sheet, int dpi = kDefaultSheetDpi);

// The whole page as large as fits `room` pixels, on white.
QImage SheetImageToFit(const SheetLayout& sheet, QSize room);

// An exported picture as an image.
QImage ExportImage(const ExportedPicture& picture);

// Writes the bytes, or the image as PNG, to `path` as the collection's files are saved (see
// ReplaceFileContents): an existing file survives a failure, keeps its permissions, and is refused
// when it may not be written. Empty on success, else why it failed.
std::optional<std::string> SaveBytes(const QByteArray& bytes, const std::string& path);
std::optional<std::string> SavePng(const QImage& image, const std::string& path);
