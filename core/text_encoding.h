#pragma once
// The encoding choices of the text readers: the entries of the "Load..."
// dialog's "Encoding:" drop-down, in order, plus the automatic mode used for
// dropped files and the vCard and CSV imports.

namespace plenquor {

constexpr int kEncodingAutomatic = -1;  // strict UTF-8, else the whole file as ANSI
constexpr int kEncodingAnsi = 0;        // Windows-1252; never fails
constexpr int kEncodingAscii = 1;       // US-ASCII
constexpr int kEncodingUnicode = 2;     // UTF-16 little-endian
constexpr int kEncodingBigEndianUnicode = 3;  // UTF-16 big-endian
constexpr int kEncodingUtf8 = 4;        // UTF-8, strict
constexpr int kEncodingUtf7 = 5;        // UTF-7

} // namespace plenquor
