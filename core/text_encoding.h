#pragma once
// The encoding choices of the text readers: the entries of the "Load..."
// dialog's "Encoding:" drop-down, in order, plus the automatic mode used for
// dropped files and the vCard and CSV imports.

namespace plenquor {

enum class TTextEncoding {
    kAutomatic = -1,     // strict UTF-8, else the whole file as ANSI
    kAnsi = 0,           // Windows-1252; never fails
    kAscii = 1,          // US-ASCII
    kUnicode = 2,        // UTF-16 little-endian
    kBigEndianUnicode = 3,  // UTF-16 big-endian
    kUtf8 = 4,           // UTF-8, strict
    kUtf7 = 5,           // UTF-7
};

} // namespace plenquor
