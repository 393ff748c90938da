#pragma once
// The vector formats' files, written whole or not at all like the others.
#include "core/file_io.h"
#include "render/picture_size.h"
#include "render/symbol_look.h"

#include <filesystem>

namespace plenquor {

// Screen pixels per inch, by which a PDF page without a stated resolution
// is as large as the picture on screen.
inline constexpr int kScreenPixelsPerInch = 96;

// The picture of `bitmap` in `size` pixels as an SVG file (svg_writer.h).
void WriteSvgFile(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                  const std::filesystem::path& file, TCommit commit);

// The same as a PDF file of one page, as large as the picture at the
// look's resolution (or at kScreenPixelsPerInch), with vector modules and
// the logo as an image.
void WritePdfFile(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                  const std::filesystem::path& file, TCommit commit);

} // namespace plenquor
