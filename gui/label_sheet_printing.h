#pragma once
// A label sheet's PDF on screen and on a printer: its pages drawn by
// poppler, so what is shown and printed is the file "Save as PDF..." writes.
#include <QImage>

#include <string>

class QPrinter;

namespace plenquor {

// Page `index` (from 0) of the PDF `pdf` drawn `width` pixels wide. Throws
// PictureDecodeError when the document cannot be read.
QImage DrawPdfPage(const std::string& pdf, int index, int width);

// Prints every page of `pdf` on `printer`, each drawn over the whole paper
// at the printer's resolution (from 300 to 600 dpi). Throws Error when the
// printer cannot be started or a page cannot be drawn.
void PrintPdfPages(const std::string& pdf, QPrinter& printer);

} // namespace plenquor
