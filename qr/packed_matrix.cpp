#include "qr/packed_matrix.h"

#include <bit>
#include <cstdlib>


#include "qr/mask_util.h"

namespace plenquor {
namespace {

using Line = TPackedMatrix::Line;
constexpr int kWords = TPackedMatrix::kWords;
// Every mask repeats after 12 rows and after 6 columns.
constexpr int kRowPeriod = 12;
constexpr int kColumnPeriod = 6;

// A line of N words in use (N = 1 for sides up to 64 modules, and so on);
// small symbols then cost one word per operation instead of three.
template <int N>
struct Bits {
    uint64_t w[N];
};

template <int N>
Bits<N> Load(const Line& line) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) out.w[i] = line[i];
    return out;
}

// Bit i of the result is bit i + k of the line (0 past the end).
template <int N>
Bits<N> Shr(const Bits<N>& in, int k) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) {
        out.w[i] = in.w[i] >> k;
        if (i + 1 < N) out.w[i] |= in.w[i + 1] << (64 - k);
    }
    return out;
}

// Bit i of the result is bit i - k of the line (0 before the start).
template <int N>
Bits<N> Shl(const Bits<N>& in, int k) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) {
        out.w[i] = in.w[i] << k;
        if (i > 0) out.w[i] |= in.w[i - 1] >> (64 - k);
    }
    return out;
}

template <int N>
Bits<N> operator&(const Bits<N>& a, const Bits<N>& b) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) out.w[i] = a.w[i] & b.w[i];
    return out;
}
template <int N>
Bits<N> operator|(const Bits<N>& a, const Bits<N>& b) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) out.w[i] = a.w[i] | b.w[i];
    return out;
}
template <int N>
Bits<N> operator^(const Bits<N>& a, const Bits<N>& b) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) out.w[i] = a.w[i] ^ b.w[i];
    return out;
}
template <int N>
Bits<N> operator~(const Bits<N>& a) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) out.w[i] = ~a.w[i];
    return out;
}
template <int N>
bool Any(const Bits<N>& a) {
    uint64_t any = 0;
    for (int i = 0; i < N; ++i) any |= a.w[i];
    return any != 0;
}
template <int N>
[[gnu::always_inline]] inline int Count(const Bits<N>& a) {
    int n = 0;
    for (int i = 0; i < N; ++i) n += __builtin_popcountll(a.w[i]);
    return n;
}

// Bits 0 .. n - 1 set.
template <int N>
Bits<N> FirstBits(int n) {
    Bits<N> out;
    for (int i = 0; i < N; ++i) {
        const int inWord = n - 64 * i;
        out.w[i] = inWord >= 64 ? ~0ull : (inWord <= 0 ? 0ull : (1ull << inWord) - 1);
    }
    return out;
}

struct LineScores {
    int run = 0;
    int finder = 0;
};

// Runs: a run of n >= 5 scores n - 2, which is its number of five-module
// windows plus 2 for the run itself. Finder-like: 1011101 with four light
// modules inside the line after or before it.
template <int N>
[[gnu::always_inline]] inline LineScores ScoreLine(const Bits<N>& c, const Bits<N>& valid, const Bits<N>& validButLast) {
    LineScores s;
    const Bits<N> equalNext = ~(c ^ Shr(c, 1)) & validButLast;
    const Bits<N> fiveEqual = equalNext & Shr(equalNext, 1) & Shr(equalNext, 2) & Shr(equalNext, 3);
    if (Any(fiveEqual)) {
        const Bits<N> runStart = fiveEqual & ~Shl(equalNext, 1);
        s.run = Count(fiveEqual) + 2 * Count(runStart);
    }

    const Bits<N> light = ~c & valid;
    const Bits<N> pattern = c & Shr(light, 1) & Shr(c, 2) & Shr(c, 3) & Shr(c, 4) & Shr(light, 5) & Shr(c, 6);
    if (Any(pattern)) {
        const Bits<N> after = Shr(light, 7) & Shr(light, 8) & Shr(light, 9) & Shr(light, 10);
        const Bits<N> before = Shl(light, 1) & Shl(light, 2) & Shl(light, 3) & Shl(light, 4);
        s.finder = 40 * Count(pattern & (after | before));
    }
    return s;
}

template <int N>
[[gnu::always_inline]] inline int Penalty(const TPackedMatrix& Matrix) {
    const int s = Matrix.Side();
    const Bits<N> valid = FirstBits<N>(s);
    const Bits<N> validButLast = FirstBits<N>(s - 1);
    int run = 0, finder = 0, block = 0;
    long long dark = 0;
    for (int i = 0; i < s; ++i) {
        const Bits<N> rowBits = Load<N>(Matrix.Rows[i]);
        const LineScores row = ScoreLine(rowBits, valid, validButLast);
        const LineScores column = ScoreLine(Load<N>(Matrix.Columns[i]), valid, validButLast);
        run += row.run + column.run;
        finder += row.finder + column.finder;
        dark += Count(rowBits);
    }
    for (int y = 0; y + 1 < s; ++y) {
        const Bits<N> r = Load<N>(Matrix.Rows[y]);
        const Bits<N> n = Load<N>(Matrix.Rows[y + 1]);
        block += 3 * Count(~(r ^ Shr(r, 1)) & ~(n ^ Shr(n, 1)) & ~(r ^ n) & validButLast);
    }
    const long long total = static_cast<long long>(s) * s;
    const int balance = static_cast<int>(10 * (std::llabs(100 * dark - 50 * total) / (5 * total)));
    return run + block + finder + balance;
}

} // namespace

namespace {

// Swaps a[i] bit j with a[j] bit i for all i, j below 64: the off-diagonal
// halves change places, then the quarters inside each half, and so on.
void Transpose64(uint64_t (&a)[64]) {
    uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
    }
}

} // namespace

TPackedMatrix::TPackedMatrix(int Side) : Rows(Side, Line{}), Columns(Side, Line{}), FSide(Side) {}

TPackedMatrix::TPackedMatrix(const TByteMatrix& Matrix, int Value)
    : Rows(Matrix.Width(), Line{}), Columns(Matrix.Width(), Line{}), FSide(Matrix.Width()) {
    const uint8_t* cells = Matrix.Data();
    const uint8_t wanted = static_cast<uint8_t>(Value);
    for (int y = 0; y < FSide; ++y) {
        const uint8_t* row = cells + static_cast<size_t>(y) * FSide;
        Line& line = Rows[y];
        // A shift and an or per cell, no branch to guess.
        for (int x = 0; x < FSide; ++x) line[x >> 6] |= uint64_t{row[x] == wanted} << (x & 63);
    }
    FillColumnsFromRows();
}

void TPackedMatrix::FillColumnsFromRows() {
    // 64 x 64 blocks of the rows, transposed, are blocks of the columns.
    const int words = (FSide + 63) / 64;
    for (int by = 0; by < words; ++by)
        for (int bx = 0; bx < words; ++bx) {
            uint64_t block[64];
            for (int i = 0; i < 64; ++i) {
                const int y = 64 * by + i;
                block[i] = y < FSide ? Rows[y][bx] : 0;
            }
            Transpose64(block);
            for (int j = 0; j < 64; ++j) {
                const int x = 64 * bx + j;
                if (x < FSide) Columns[x][by] = block[j];
            }
        }
}

void TPackedMatrix::CopyTo(TByteMatrix& Matrix) const {
    auto cells = Matrix.GetArray();
    for (int y = 0; y < FSide; ++y)
        for (int x = 0; x < FSide; ++x) cells[y][x] = static_cast<uint8_t>((Rows[y][x >> 6] >> (x & 63)) & 1);
}

void TPackedMatrix::Set(int X, int Y, bool Dark) {
    const uint64_t rowBit = 1ull << (X & 63);
    const uint64_t columnBit = 1ull << (Y & 63);
    if (Dark) {
        Rows[Y][X >> 6] |= rowBit;
        Columns[X][Y >> 6] |= columnBit;
    } else {
        Rows[Y][X >> 6] &= ~rowBit;
        Columns[X][Y >> 6] &= ~columnBit;
    }
}

// Built twice: with the processor's population count instruction, chosen at
// start where the processor has it, and for any x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
int PackedMaskPenalty(const TPackedMatrix& Matrix) {
    if (Matrix.Side() <= 64) return Penalty<1>(Matrix);
    if (Matrix.Side() <= 128) return Penalty<2>(Matrix);
    return Penalty<3>(Matrix);
}

void SwapMask(const TPackedMatrix& Base, const TPackedMatrix& DataCells, int MaskPattern, TPackedMatrix& Out) {
    const int words = (Base.Side() + 63) / 64;
    const Line* rows0 = &PackedMaskRow(0, 0);
    const Line* rows = &PackedMaskRow(MaskPattern, 0);
    const Line* columns0 = &PackedMaskColumn(0, 0);
    const Line* columns = &PackedMaskColumn(MaskPattern, 0);
    for (int i = 0, row = 0, column = 0; i < Base.Side(); ++i) {
        for (int w = 0; w < words; ++w) {
            Out.Rows[i][w] = Base.Rows[i][w] ^ (DataCells.Rows[i][w] & (rows0[row][w] ^ rows[row][w]));
            Out.Columns[i][w] =
                Base.Columns[i][w] ^ (DataCells.Columns[i][w] & (columns0[column][w] ^ columns[column][w]));
        }
        if (++row == kRowPeriod) row = 0;
        if (++column == kColumnPeriod) column = 0;
    }
}

namespace {

// Line k of mask m is entry m * period + k: row k when the lines are rows,
// column k otherwise.
std::vector<Line> PackMaskLines(int period, bool rows) {
    std::vector<Line> lines(8 * period, Line{});
    for (int mask = 0; mask < 8; ++mask)
        for (int k = 0; k < period; ++k)
            for (int i = 0; i < 64 * kWords; ++i) {
                const bool inverted = rows ? TMaskUtil::GetDataMaskBit(mask, i, k) : TMaskUtil::GetDataMaskBit(mask, k, i);
                if (inverted) lines[mask * period + k][i >> 6] |= 1ull << (i & 63);
            }
    return lines;
}

} // namespace

const TPackedMatrix::Line& PackedMaskRow(int MaskPattern, int Y) {
    static const std::vector<Line> rows = PackMaskLines(kRowPeriod, true);
    return rows[MaskPattern * kRowPeriod + Y % kRowPeriod];
}

const TPackedMatrix::Line& PackedMaskColumn(int MaskPattern, int X) {
    static const std::vector<Line> columns = PackMaskLines(kColumnPeriod, false);
    return columns[MaskPattern * kColumnPeriod + X % kColumnPeriod];
}

} // namespace plenquor
