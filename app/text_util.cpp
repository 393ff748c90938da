#include "app/text_util.h"

#include "core/text.h"

namespace plenquor {
namespace {

// How the units of one range fold.
enum class Fold : uint8_t {
    kAdd,   // add `value`
    kEven,  // even units are capitals: add 1; odd ones are small and stay
    kOdd,   // odd units are capitals: add 1; even ones are small and stay
    kTo,    // become `value`
};

struct FoldRange {
    char16_t first;
    char16_t last;
    Fold fold;
    int value;
};

// The simple case folding of Unicode's CaseFolding.txt (statuses C and S)
// for Latin-1, Latin Extended-A, Greek and Coptic, and Cyrillic, in order.
// Units of those blocks not listed are small letters or no letters, or have
// only a full folding into several units (such as U+00DF to "ss"). U+0130,
// capital I with dot, has only the Turkic folding to i and the full one to
// i with a combining dot above; it stays as it is, since folding it to i
// without also folding I to dotless ı would make I, İ and i one letter
// where Turkish has two pairs (I ı, İ i).
constexpr FoldRange kFoldRanges[] = {
    // first  last    fold         value
    {0x00B5, 0x00B5, Fold::kTo, 0x03BC},   // micro sign to Greek mu
    {0x00C0, 0x00D6, Fold::kAdd, 0x20},
    {0x00D8, 0x00DE, Fold::kAdd, 0x20},
    {0x0100, 0x012F, Fold::kEven, 0},
    {0x0132, 0x0137, Fold::kEven, 0},
    {0x0139, 0x0148, Fold::kOdd, 0},
    {0x014A, 0x0177, Fold::kEven, 0},
    {0x0178, 0x0178, Fold::kTo, 0x00FF},   // Y with diaeresis, whose small letter is in Latin-1
    {0x0179, 0x017E, Fold::kOdd, 0},
    {0x017F, 0x017F, Fold::kTo, 0x0073},   // long s
    {0x0370, 0x0373, Fold::kEven, 0},
    {0x0376, 0x0377, Fold::kEven, 0},
    {0x037F, 0x037F, Fold::kTo, 0x03F3},
    {0x0386, 0x0386, Fold::kTo, 0x03AC},
    {0x0388, 0x038A, Fold::kAdd, 0x25},
    {0x038C, 0x038C, Fold::kTo, 0x03CC},
    {0x038E, 0x038F, Fold::kAdd, 0x3F},
    {0x0391, 0x03A1, Fold::kAdd, 0x20},
    {0x03A3, 0x03AB, Fold::kAdd, 0x20},
    {0x03C2, 0x03C2, Fold::kTo, 0x03C3},   // final sigma
    {0x03CF, 0x03CF, Fold::kTo, 0x03D7},
    {0x03D0, 0x03D0, Fold::kTo, 0x03B2},   // symbol forms of beta, theta, phi and pi
    {0x03D1, 0x03D1, Fold::kTo, 0x03B8},
    {0x03D5, 0x03D5, Fold::kTo, 0x03C6},
    {0x03D6, 0x03D6, Fold::kTo, 0x03C0},
    {0x03D8, 0x03EF, Fold::kEven, 0},
    {0x03F0, 0x03F0, Fold::kTo, 0x03BA},   // symbol forms of kappa and rho
    {0x03F1, 0x03F1, Fold::kTo, 0x03C1},
    {0x03F4, 0x03F4, Fold::kTo, 0x03B8},
    {0x03F5, 0x03F5, Fold::kTo, 0x03B5},
    {0x03F7, 0x03F8, Fold::kOdd, 0},
    {0x03F9, 0x03F9, Fold::kTo, 0x03F2},
    {0x03FA, 0x03FB, Fold::kEven, 0},
    {0x03FD, 0x03FF, Fold::kAdd, -0x82},
    {0x0400, 0x040F, Fold::kAdd, 0x50},
    {0x0410, 0x042F, Fold::kAdd, 0x20},
    {0x0460, 0x0481, Fold::kEven, 0},
    {0x048A, 0x04BF, Fold::kEven, 0},
    {0x04C0, 0x04C0, Fold::kTo, 0x04CF},
    {0x04C1, 0x04CE, Fold::kOdd, 0},
    {0x04D0, 0x04FF, Fold::kEven, 0},
};

} // namespace

char16_t FoldCase(char16_t u) {
    if (u < 0x80) return AsciiLower(u);
    for (const FoldRange& range : kFoldRanges) {
        if (u > range.last) continue;
        if (u < range.first) break;
        switch (range.fold) {
            case Fold::kAdd: return static_cast<char16_t>(u + range.value);
            case Fold::kEven: return u % 2 == 0 ? u + 1 : u;
            case Fold::kOdd: return u % 2 == 1 ? u + 1 : u;
            case Fold::kTo: return static_cast<char16_t>(range.value);
        }
    }
    return u;
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& u : out) u = FoldCase(u);
    return out;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

} // namespace plenquor
