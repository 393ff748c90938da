#pragma once
// Where each codeword of a symbol lies: which modules carry its bits and
// which Reed-Solomon block it belongs to. What a module stands for depends
// only on the version and level, never on the text or the mask, so a
// caller can tell before encoding what hiding some modules would cost.
#include <cstddef>
#include <vector>

#include "qr/encoding.h"

namespace plenquor {

struct TSymbolCodewords {
    // What codewordAt holds for a module that carries no codeword bit.
    static constexpr int kFunctionModule = -1;  // finder, separator, timing, alignment, format, version, dark module
    static constexpr int kRemainderModule = -2;  // a remainder bit after the last codeword

    int version = 0;
    int side = 0;                     // modules per side, no quiet zone
    int ecCodewordsPerBlock = 0;
    std::vector<int> codewordAt;      // side x side, row by row: the codeword index in placement order, or a kind above
    std::vector<int> blockOf;         // for each codeword, its block 0..blocks-1
    int blocks = 0;

    int CodewordAt(int x, int y) const { return codewordAt[static_cast<std::size_t>(y) * side + x]; }
    bool IsFunctionModule(int x, int y) const { return CodewordAt(x, y) == kFunctionModule; }
    // Codewords each block can have wrong and still be read: half its error
    // correction codewords.
    int CorrectablePerBlock() const { return ecCodewordsPerBlock / 2; }
};

// The layout of version 1..40 at `level`, made once and kept; safe to call
// from any number of threads.
const TSymbolCodewords& SymbolCodewords(int version, TQRECLevel level);

} // namespace plenquor
