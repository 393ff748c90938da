// Every version, every encoding: the symbols we write are read back by zbar
// and the raw bytes it returns must be exactly the bytes the encoding
// stands for, byte-order mark included.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qr/encoder.h"
#include "qr/qr_symbol.h"
#include "tests/support/zbar_reader.h"

namespace plenquor {
namespace {

using testing::DecodeQrBytes;
using testing::RenderModules;

// The bytes a reader must see for a text, worked out from the encoding's
// definition alone.
std::string ExpectedBytes(const std::u16string& text, TQRCodeEncoding encoding) {
    // Converts UTF-16 to UTF-8, joining a high surrogate with the unit after it. For example,
    // U+20AC takes the three-byte branch: E0 | 0x2 gives E2, 80 | (0x82 & 0x3F) gives 82, and 80 |
    // 0x2C gives AC.
    auto utf8 = [](const std::u16string& t) {
        std::string out;
        for (size_t i = 0; i < t.size(); ++i) {
            char32_t cp = t[i];
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes
            // the four-byte branch.
            if (cp >= 0xD800 && cp <= 0xDBFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (t[++i] - 0xDC00);
            if (cp < 0x80) {
                out += char(cp);
            } else if (cp < 0x800) {
                out += char(0xC0 | (cp >> 6));
                out += char(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += char(0xE0 | (cp >> 12));
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
            } else {
                out += char(0xF0 | (cp >> 18));
                out += char(0x80 | ((cp >> 12) & 0x3F));
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
            }
        }
        return out;
    };
    // The 45 characters of alphanumeric mode; anything else is dropped in that encoding.
    const std::u16string alnum = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::string out;
    switch (encoding) {
        // Each single-mode encoding keeps only the characters it can carry, in order, e.g.
        // "a1b2-3" in numeric gives "123".
        case qrNumeric:
            for (char16_t c : text)
                if (c >= u'0' && c <= u'9') out += char(c);
            return out;
        case qrAlphanumeric:
            for (char16_t c : text)
                if (alnum.find(c) != std::u16string::npos) out += char(c);
            return out;
        case qrISO88591:
            for (char16_t c : text)
                if (c <= 0xFF) out += char(c);
            return out;
        // qrUTF8NoBOM yields the byte-order mark EF BB BF ahead of the UTF-8, and qrUTF8BOM yields
        // the UTF-8 alone.
        case qrUTF8NoBOM: return "\xEF\xBB\xBF" + utf8(text);
        case qrUTF8BOM: return utf8(text);
        case qrAuto: break;
    }
    // All three flags start false for the empty text, so it falls through to UTF-8 with the mark,
    // the bytes EF BB BF.
    bool digits = !text.empty(), alphanumeric = !text.empty(), latin1 = !text.empty();
    for (char16_t c : text) {
        digits = digits && c >= u'0' && c <= u'9';
        alphanumeric = alphanumeric && alnum.find(c) != std::u16string::npos;
        latin1 = latin1 && c <= 0xFF;
    }
    // Digits also lie in the alphanumeric set, so the alphanumeric filter returns an all-digit
    // text unchanged.
    if (digits || alphanumeric) return ExpectedBytes(text, qrAlphanumeric);
    if (latin1) return ExpectedBytes(text, qrISO88591);
    return ExpectedBytes(text, qrUTF8NoBOM);
}

// Characters to build texts from, as whole code points so a cut never
// splits a surrogate pair. Each encoding's pool includes characters that
// the encoding drops.
std::vector<std::u16string> Pool(TQRCodeEncoding encoding, int version) {
    switch (encoding) {
        case qrNumeric: return {u"0", u"1", u"2", u"5", u"7", u"9", u"x", u"-"};
        case qrAlphanumeric: return {u"A", u"Z", u"0", u"9", u" ", u"$", u"%", u"*", u"+", u"-", u".", u"/", u":", u"q", u"#"};
        case qrISO88591: return {u"a", u"Z", u"\u00E9", u"\u00FF", u"\u00A0", u"\n", u"\u20AC", u"\u0151"};
        case qrUTF8NoBOM:
        case qrUTF8BOM: return {u"a", u"\u00E9", u"\u20AC", u"\u4E2D", u"\U0001F600", u"\u0000", u"\r\n"};
        case qrAuto: break;
    }
    // Auto: cycle through the four outcomes of the mode choice.
    switch (version % 4) {
        case 0: return {u"0", u"3", u"8"};
        case 1: return {u"A", u"/", u"7", u" "};
        case 2: return {u"a", u"\u00E9", u"\u00FF", u"~"};
        default: return {u"a", u"\u20AC", u"\U0001F600"};
    }
}

// Each character is picked by rng() % pool.size(), so a given seed always gives the same text.
std::u16string MakeText(const std::vector<std::u16string>& pool, int length, std::mt19937& rng) {
    std::u16string text;
    for (int i = 0; i < length; ++i) text += pool[rng() % pool.size()];
    return text;
}

// A text the encoder refuses counts as version 41, above any target, so the bisection treats it as
// too long.
int VersionOf(const std::u16string& text, TQRCodeEncoding encoding, const TErrorCorrectionLevel& level) {
    TEncoder encoder;
    TQRCode code;
    try {
        encoder.BuildDataCodewords(text, encoding, level, code);
    } catch (const std::exception&) {
        return 41;
    }
    return code.Version();
}

// A text of random characters from the pool that needs exactly `version`:
// the longest such text, found by bisection on its length.
std::u16string TextForVersion(TQRCodeEncoding encoding, int version, const TErrorCorrectionLevel& level,
                              uint32_t seed) {
    std::mt19937 rng(seed);
    const auto pool = Pool(encoding, version);
    const std::u16string longest = MakeText(pool, 12000, rng);
    // Counts code points rather than units, copying a low surrogate along with its high one so a
    // pair is never cut.
    auto prefix = [&](int codePoints) {
        std::u16string out;
        int taken = 0;
        for (size_t i = 0; i < longest.size() && taken < codePoints; ++i, ++taken) {
            out += longest[i];
            if (longest[i] >= 0xD800 && longest[i] <= 0xDBFF) out += longest[++i];
        }
        return out;
    };
    // mid rounds up so that lo = mid always moves, e.g. lo 0 and hi 1 test length 1. This relies
    // on the needed version never falling as the text grows.
    int lo = 0, hi = 12000;  // largest length whose version is <= version
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (VersionOf(prefix(mid), encoding, level) <= version) lo = mid; else hi = mid - 1;
    }
    return prefix(lo);
}

struct Case {
    TQRCodeEncoding encoding;
    TQRECLevel level;
    int version;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // Indexed by the encoding's integer value, so the order of these names has to follow the
    // enum's.
    static const char* encodings[] = {"Auto", "Numeric", "Alphanumeric", "ISO88591", "UTF8WithMark", "UTF8"};
    static const char* levels[] = {"L", "M", "Q", "H"};
    return std::string(encodings[info.param.encoding]) + "_" + levels[static_cast<int>(info.param.level)] + "_v" +
           std::to_string(info.param.version);
}

class ZbarRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(ZbarRoundTrip, ReaderSeesExactlyTheEncodedBytes) {
    const Case& c = GetParam();
    const TErrorCorrectionLevel levels[] = {TErrorCorrectionLevel::L(), TErrorCorrectionLevel::M(),
                                            TErrorCorrectionLevel::Q(), TErrorCorrectionLevel::H()};
    const std::u16string text =
        TextForVersion(c.encoding, c.version, levels[static_cast<int>(c.level)], 1000u * c.version + c.encoding);
    const auto grid = BuildModuleGrid(text, c.encoding, c.level);
    // A side of 17 + 4 × version confirms the text really needed the target version, e.g. 57 for
    // version 10.
    ASSERT_EQ(static_cast<int>(grid.size()), 17 + 4 * c.version);

    const auto decoded = DecodeQrBytes(RenderModules(grid, 4, 4));
    // The reader must find exactly one symbol.
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0], ExpectedBytes(text, c.encoding));
}

std::vector<Case> AllCases() {
    // All six encodings at L on every version give 240 cases; three more levels × nine versions ×
    // two encodings add 54.
    std::vector<Case> cases;
    for (int encoding = 0; encoding < 6; ++encoding)
        for (int version = 1; version <= 40; ++version)
            cases.push_back({static_cast<TQRCodeEncoding>(encoding), TQRECLevel::L, version});
    for (TQRECLevel level : {TQRECLevel::M, TQRECLevel::Q, TQRECLevel::H})
        for (int version : {1, 2, 7, 10, 15, 22, 27, 33, 40})
            for (TQRCodeEncoding encoding : {qrAuto, qrUTF8NoBOM})
                cases.push_back({encoding, level, version});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllVersions, ZbarRoundTrip, ::testing::ValuesIn(AllCases()), CaseName);

// Covers the empty text, an all-digit text, an alphanumeric one, lower case and a euro sign under
// Auto. Alphanumeric drops the lower case of Hello. A Wi-Fi string with ';' and '\' falls outside
// alphanumeric, so Auto takes it to Latin-1.
TEST(ZbarRoundTrip, ShortTextsOfEveryKind) {
    const struct { std::u16string text; TQRCodeEncoding encoding; } cases[] = {
        {u"", qrAuto},          {u"01234567", qrAuto}, {u"AC-42", qrAuto}, {u"abc", qrAuto},
        {u"\u20AC", qrAuto},    {u"Hello", qrAlphanumeric}, {u"WIFI:T:WPA;S:net;P:p\\;w;;", qrAuto},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeQrBytes(RenderModules(BuildModuleGrid(c.text, c.encoding), 4, 4));
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0], ExpectedBytes(c.text, c.encoding));
    }
}

} // namespace
} // namespace plenquor
