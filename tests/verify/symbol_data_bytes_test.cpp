// The bytes SymbolDataBytes promises are the bytes zbar reads from the
// symbol the encoder makes, in every encoding and for every outcome of the
// automatic choice.
#include <gtest/gtest.h>

#include "qr/qr_symbol.h"
#include "qr/symbol_data_bytes.h"
#include "tests/support/zbar_reader.h"

namespace plenquor {
namespace {

struct Case {
    const char* name;
    std::u16string text;
    TQRCodeEncoding encoding;
    std::string bytes;  // as written out by hand
};

const Case kCases[] = {
    {"auto digits stay numeric", u"0123456789", qrAuto, "0123456789"},
    {"auto upper case and signs are alphanumeric", u"AC-42 $%*+./:", qrAuto, "AC-42 $%*+./:"},
    {"auto Latin-1 is one byte each", u"caf\u00E9", qrAuto, "caf\xE9"},
    {"auto beyond Latin-1 is UTF-8 after a mark", u"5 \u20AC", qrAuto, "\xEF\xBB\xBF" "5 \xE2\x82\xAC"},
    {"auto empty text is the mark alone", u"", qrAuto, "\xEF\xBB\xBF"},
    {"numeric drops the rest", u"12-ab34", qrNumeric, "1234"},
    {"alphanumeric drops lower case", u"Hello 42", qrAlphanumeric, "H 42"},
    {"ISO 8859-1 drops beyond Latin-1", u"\u00E9\u20AC\u00FF", qrISO88591, "\xE9\xFF"},
    {"qrUTF8NoBOM writes the mark", u"a\u20AC", qrUTF8NoBOM, "\xEF\xBB\xBF" "a\xE2\x82\xAC"},
    {"qrUTF8BOM writes none", u"a\U0001F600", qrUTF8BOM, "a\xF0\x9F\x98\x80"},
    {"UTF-8 keeps a zero character", std::u16string(u"a\0b", 3), qrUTF8BOM, std::string("a\0b", 3)},
};

TEST(SymbolDataBytes, AreWhatZbarReadsFromTheSymbol) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = SymbolDataBytes(c.text, c.encoding);
        EXPECT_EQ(bytes, c.bytes);
        const auto read = testing::DecodeQrBytes(testing::RenderModules(BuildModuleGrid(c.text, c.encoding), 4, 4));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], bytes);
    }
}

} // namespace
} // namespace plenquor
