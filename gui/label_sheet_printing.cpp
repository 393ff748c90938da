/*
 * Turns a PDF held in memory into Qt images. DrawPdfPage draws one page for the screen.
 * PrintPdfPages draws each page in turn and paints it onto a QPrinter, throwing Error when the
 * printer will not start, take a further page or finish.
 */
#include "gui/label_sheet_printing.h"

#include "core/errors.h"
#include "render/pdf_file.h"
#include "verify/pdf_pages.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstring>

namespace plenquor {
namespace {

// Labels need no more to print sharp; a page at more takes memory for nothing.
constexpr int kLowestPrintDpi = 300;
constexpr int kHighestPrintDpi = 600;

// Copied one row at a time through scanLine; each row is page.width 4-byte pixels from
// page.pixels.
QImage ToQImage(const TPageImage& page) {
    QImage image(page.width, page.height, QImage::Format_RGB32);
    for (int y = 0; y < page.height; ++y) {
        std::memcpy(image.scanLine(y), page.pixels.data() + static_cast<std::size_t>(y) * page.width,
                    static_cast<std::size_t>(page.width) * 4);
    }
    return image;
}

} // namespace

QImage DrawPdfPage(const std::string& pdf, int index, int width) {
    const TPdfPages pages(pdf);
    const TPageSize size = pages.Size(index);
    return ToQImage(pages.Draw(index, width / size.width));
}

void PrintPdfPages(const std::string& pdf, QPrinter& printer) {
    const TPdfPages pages(pdf);
    // Example: a 1200 dpi printer gets its pages drawn at 600 dpi, and a 150 dpi printer at 300
    // dpi.
    const int dpi = std::clamp(printer.resolution(), kLowestPrintDpi, kHighestPrintDpi);
    QPainter painter;
    if (!painter.begin(&printer)) throw Error("The printer " + printer.printerName().toStdString() + " cannot be started.");
    for (int index = 0; index < pages.Count(); ++index) {
        // The printer starts on its first page, so a new page is asked for only before the second
        // and each later page.
        if (index > 0 && !printer.newPage()) throw Error("The printer took no further page.");
        const QImage page = ToQImage(pages.Draw(index, dpi / kPointsPerInch));
        // The whole paper: the sheet's labels lie where its maker printed them.
        painter.drawImage(QRectF(0, 0, painter.device()->width(), painter.device()->height()), page);
    }
    // end() completes the job; a failure here is reported like a failure to start.
    if (!painter.end()) throw Error("The printer " + printer.printerName().toStdString() + " did not take the pages.");
}

} // namespace plenquor
