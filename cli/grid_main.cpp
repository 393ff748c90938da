// plenquor-grid: prints the module grid of a text, one row per line, '#' for
// a dark module and '.' for a light one, with a two-module quiet zone.
#include <cstdio>
#include <exception>
#include <string>

#include "core/utf.h"
#include "qr/qr_symbol.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plenquor-grid TEXT\n");
        return 2;
    }
    try {
        plenquor::TQRSymbol symbol;
        symbol.SetData(plenquor::FromUtf8(argv[1]));
        symbol.SetQuietZone(2);
        std::string line;
        for (int row = 0; row < symbol.Rows(); ++row) {
            line.clear();
            for (int column = 0; column < symbol.Columns(); ++column) line += symbol.IsBlack(row, column) ? '#' : '.';
            std::puts(line.c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plenquor-grid: %s\n", error.what());
        return 1;
    }
    return 0;
}
