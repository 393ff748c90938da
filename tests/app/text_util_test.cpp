/*
 * Checks FoldCase one UTF-16 unit at a time at the first and last unit of each folded range and
 * one unit beyond, and at the letters that break a range's pattern. SameText is then checked in
 * both argument orders over words from the same scripts.
 */
#include "app/text_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace plenquor {
namespace {

// Formats a unit as U+ and four uppercase hex digits, e.g. 0x03BC gives "U+03BC", so failures show
// readable code points; eight chars hold "U+FFFF" and the terminator.
std::string Hex(char16_t unit) {
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(unit));
    return text;
}

// Each range FoldCase folds, at its edges and one unit beyond them, and the
// letters whose folding is a choice or an exception.
TEST(FoldCase, FoldsEachRangeToItsEdges) {
    // Units expected to stay unchanged include small letters, signs, unassigned units and letters
    // whose folding takes more than one unit.
    const struct {
        // Read with folded: in Latin Extended-A each expected small letter is its capital plus
        // one, with capitals even at first, odd from 0x0139, even again from 0x014A, odd again
        // from 0x0179.
        char16_t unit;
        // The offsets the table expects differ by range: Cyrillic 0x0410 gives 0x0430 (+0x20),
        // 0x0400 gives 0x0450 (+0x50), palochka 0x04C0 gives 0x04CF (+0xF), Greek 0x0386 gives
        // 0x03AC (+0x26), 0x038C gives 0x03CC (+0x40).
        char16_t folded;
        // The reason names the character and why its expected folding holds; the trace shows it on
        // failure.
        const char* reason;
    } cases[] = {
        // ASCII
        {u'@', u'@', "the unit before A"},
        {u'A', u'a', "the first capital"},
        {u'Z', u'z', "the last capital"},
        {u'[', u'[', "the unit after Z"},
        {u'`', u'`', "the unit before a"},
        {u'z', u'z', "small letters stay"},
        // Latin-1
        {0x00B5, 0x03BC, "the micro sign folds to Greek small mu"},
        {0x00BF, 0x00BF, "the inverted question mark before the capitals"},
        {0x00C0, 0x00E0, "A with grave, the first capital"},
        {0x00D6, 0x00F6, "O with diaeresis, the last capital before the sign"},
        {0x00D7, 0x00D7, "the multiplication sign between the capitals"},
        {0x00D8, 0x00F8, "O with stroke, the first capital after the sign"},
        {0x00DE, 0x00FE, "thorn, the last capital"},
        {0x00DF, 0x00DF, "sharp s folds only to ss, two units"},
        {0x00E0, 0x00E0, "a with grave, small"},
        {0x00F7, 0x00F7, "the division sign"},
        {0x00FF, 0x00FF, "y with diaeresis is small; its capital is in Latin Extended-A"},
        // Latin Extended-A: even capitals, then odd ones, then even again
        {0x0100, 0x0101, "A with macron, the block's first unit, an even capital"},
        {0x0101, 0x0101, "a with macron, odd, small"},
        {0x0102, 0x0103, "A with breve"},
        {0x012E, 0x012F, "I with ogonek, the last pair before the dotted I"},
        {0x012F, 0x012F, "i with ogonek, small"},
        {0x0130, 0x0130, "capital I with dot has no simple folding; folding it to i would make I, I with dot and i one letter"},
        {0x0131, 0x0131, "dotless i is small"},
        {0x0132, 0x0133, "ligature IJ, even again after the two i"},
        {0x0136, 0x0137, "K with cedilla"},
        {0x0137, 0x0137, "k with cedilla, small"},
        {0x0138, 0x0138, "kra, a small letter without a capital"},
        {0x0139, 0x013A, "L with acute: from here the capitals are odd"},
        {0x013A, 0x013A, "l with acute, even, small"},
        {0x0147, 0x0148, "N with caron, the last odd capital"},
        {0x0148, 0x0148, "n with caron, small"},
        {0x0149, 0x0149, "n preceded by apostrophe folds only to two units"},
        {0x014A, 0x014B, "eng: the capitals are even again"},
        {0x0176, 0x0177, "Y with circumflex, the last even capital"},
        {0x0177, 0x0177, "y with circumflex, small"},
        {0x0178, 0x00FF, "Y with diaeresis folds back into Latin-1"},
        {0x0179, 0x017A, "Z with acute: odd capitals again"},
        {0x017D, 0x017E, "Z with caron, the last capital"},
        {0x017E, 0x017E, "z with caron, small"},
        {0x017F, u's', "long s folds to s"},
        {0x0180, 0x0180, "b with stroke, beyond the blocks folded"},
        {0x0218, 0x0218, "S with comma below: Latin Extended-B is outside the blocks folded"},
        // Greek and Coptic
        {0x036F, 0x036F, "the combining mark before the block"},
        {0x0370, 0x0371, "Heta, the block's first unit"},
        {0x0374, 0x0374, "the numeral sign"},
        {0x037F, 0x03F3, "Yot"},
        {0x0385, 0x0385, "the dialytika tonos, no letter"},
        {0x0386, 0x03AC, "Alpha with tonos"},
        {0x0387, 0x0387, "the ano teleia, punctuation"},
        {0x0388, 0x03AD, "Epsilon with tonos"},
        {0x038A, 0x03AF, "Iota with tonos"},
        {0x038B, 0x038B, "unassigned"},
        {0x038C, 0x03CC, "Omicron with tonos"},
        {0x038E, 0x03CD, "Upsilon with tonos"},
        {0x038F, 0x03CE, "Omega with tonos"},
        {0x0390, 0x0390, "iota with dialytika and tonos folds only to three units"},
        {0x0391, 0x03B1, "Alpha, the first plain capital"},
        {0x03A1, 0x03C1, "Rho"},
        {0x03A2, 0x03A2, "unassigned, where a capital final sigma would be"},
        {0x03A3, 0x03C3, "Sigma"},
        {0x03A9, 0x03C9, "Omega"},
        {0x03AA, 0x03CA, "Iota with dialytika, past Omega"},
        {0x03AB, 0x03CB, "Upsilon with dialytika, the last capital of the alphabet"},
        {0x03AC, 0x03AC, "alpha with tonos, small"},
        {0x03C2, 0x03C3, "final sigma folds to sigma"},
        {0x03C3, 0x03C3, "sigma, small"},
        {0x03CE, 0x03CE, "omega with tonos, small"},
        {0x03CF, 0x03D7, "Kai symbol"},
        {0x03D1, 0x03B8, "theta symbol folds to theta"},
        {0x03D8, 0x03D9, "archaic Koppa, the first of the even pairs"},
        {0x03EE, 0x03EF, "Coptic Dei, the last of them"},
        {0x03F2, 0x03F2, "lunate sigma is small"},
        {0x03F9, 0x03F2, "capital lunate sigma"},
        {0x03FF, 0x037D, "reversed dotted lunate Sigma, the block's last unit"},
        // Cyrillic
        {0x0400, 0x0450, "Ie with grave, the block's first unit"},
        {0x040F, 0x045F, "Dzhe"},
        {0x0410, 0x0430, "A"},
        {0x042F, 0x044F, "Ya, the last capital of the basic alphabet"},
        {0x0430, 0x0430, "a, small"},
        {0x045F, 0x045F, "dzhe, small"},
        {0x0460, 0x0461, "Omega, the first even pair"},
        {0x0481, 0x0481, "koppa, small"},
        {0x0482, 0x0482, "the thousands sign"},
        {0x048A, 0x048B, "Short I with tail, even pairs again"},
        {0x0490, 0x0491, "Ghe with upturn, of Ukrainian"},
        {0x04BF, 0x04BF, "abkhasian che with descender, small"},
        {0x04C0, 0x04CF, "palochka folds to the small palochka at the end of the run"},
        {0x04C1, 0x04C2, "Zhe with breve: odd capitals"},
        {0x04CD, 0x04CE, "Em with tail, the last odd capital"},
        {0x04CF, 0x04CF, "small palochka"},
        {0x04D0, 0x04D1, "A with breve: even capitals to the block's end"},
        {0x04FE, 0x04FF, "Ha with stroke, the block's last pair"},
        {0x0500, 0x0500, "Komi De, beyond the blocks folded"},
        // Elsewhere
        {0x1E9E, 0x1E9E, "capital sharp s, outside the blocks folded"},
        {0xFF21, 0xFF21, "fullwidth A, outside the blocks folded"},
        {0xD800, 0xD800, "a surrogate"},
    };
    // Each case is checked on its own, so every failing unit is reported, not only the first.
    for (const auto& c : cases) {
        // The trace names the unit in hex and gives its reason.
        SCOPED_TRACE(Hex(c.unit) + ": " + c.reason);
        // Comparing hex strings rather than raw units shows a wrong result as a code point.
        EXPECT_EQ(Hex(FoldCase(c.unit)), Hex(c.folded));
    }
}

// Two texts count as the same only when every unit folds alike; a different length is never the
// same.
TEST(SameText, ComparesWithoutRegardToCase) {
    const struct {
        std::u16string a;
        std::u16string b;
        bool same;
        const char* reason;
    } cases[] = {
        {u"Settings", u"sETTINGS", true, "ASCII"},
        {u"Fran\u00C7ais", u"fran\u00E7ais", true, "Latin-1"},
        {u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179", true, "Latin Extended-A"},
        {u"\u0391\u03B8", u"\u03B1\u0398", true, "Greek"},
        {u"\u039F\u0394\u039F\u03A3", u"\u03BF\u03B4\u03BF\u03C2", true, "Greek, with and without final sigma"},
        {u"\u0416\u0401", u"\u0436\u0451", true, "Cyrillic"},
        {u"\u0130", u"i", false, "capital I with dot and i"},
        {u"\u0130", u"I", false, "capital I with dot and I"},
        {u"a", u"b", false, "other letters"},
        {u"a", u"aa", false, "other lengths"},
        {u"\u00D7", u"\u00F7", false, "the multiplication and division signs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Both orders are checked, so a comparison that folds only one side fails.
        EXPECT_EQ(SameText(c.a, c.b), c.same);
        // The reversed order catches a function that holds only when the capital comes first.
        EXPECT_EQ(SameText(c.b, c.a), c.same);
    }
}

} // namespace
} // namespace plenquor
