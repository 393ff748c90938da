#pragma once
// From a look and a text to a picture, and on to a file. Pure functions of
// their arguments, so any number of threads may run them on one look.
#include "core/file_io.h"
#include "render/logo_modules.h"
#include "render/picture_file.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

// The symbol of `text` with one pixel per module, quiet zone included.
// With a logo, the symbol is made in the version LogoFitFor gives and the
// modules under the logo (LogoModules) are cleared to the background; `fit`,
// when given, receives that fit. Throws DataTooLongError when the text does
// not fit the largest symbol.
TRgbImage MakeModuleBitmap(const TSymbolLook& look, const std::u16string& text, TLogoFit* fit = nullptr);

// The bitmap stretched to the output size with the logo over its centre.
// Throws Error when the output size is not a valid picture size.
TRgbImage ComposePicture(const TSymbolLook& look, const TRgbImage& bitmap);

// The same into `picture`, whose memory is reused: a run of pictures of one
// size allocates and clears it once.
void ComposePictureInto(const TSymbolLook& look, const TRgbImage& bitmap, TRgbImage& picture);

// The picture with the look's transparency: each pixel of the stretched
// bitmap takes the alpha of its colour (dark or background), and the logo
// is laid over it as one transparent picture over another. Throws Error as
// ComposePicture.
TRgbaImage ComposeTransparentPicture(const TSymbolLook& look, const TRgbImage& bitmap);

// Both steps: the picture that is saved for `text`.
TRgbImage RenderPicture(const TSymbolLook& look, const std::u16string& text);

// Composes the picture of `bitmap` in `format` into `out`: SVG, PDF and
// EPS are drawn from the bitmap (vector_files.h), titled with the first
// line of `text`, the item's text (DocumentTitle), and naming the look's
// creator; a look with transparency gives an RGBA PNG, a PNG is made a row
// at a time, other formats compose into `picture`, whose memory is reused
// (see ComposePictureInto). Throws Error when the size is no valid picture
// size or too large for the format, before any work, and FileError naming
// out's file.
void EncodePicture(const TSymbolLook& look, const TRgbImage& bitmap, TPictureFormat format, TByteSink& out,
                   TRgbImage& picture, std::u16string_view text = {});

// Composes the picture of `bitmap` and writes it to `file` in the format
// its extension asks for, whole or not at all: SVG, PDF and EPS are drawn
// from the bitmap (vector_files.h) and titled with `text` as EncodePicture
// says, a look with transparency gives an RGBA PNG. The size is checked against
// the picture and format limits before any work; running out of memory is a
// clear error. With TCommit::kNoReplace an entry that appears at `file`
// meanwhile is kept and FileExistsError is thrown. Throws FileError when
// the file cannot be written.
void SavePicture(const TSymbolLook& look, const TRgbImage& bitmap, const std::filesystem::path& file,
                 TCommit commit = TCommit::kReplace, std::u16string_view text = {});

// The same, composing into `picture` (see ComposePictureInto).
void SavePicture(const TSymbolLook& look, const TRgbImage& bitmap, const std::filesystem::path& file,
                 TCommit commit, TRgbImage& picture, std::u16string_view text = {});

} // namespace plenquor
