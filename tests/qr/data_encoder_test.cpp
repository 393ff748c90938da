/*
 * Tests the data stage of TEncoder: choosing a mode from the options value, writing mode and count
 * headers, terminator and pad codewords, picking a version, and interleaving blocks with their
 * Reed-Solomon bytes. Expected streams are built as strings with Bits and ByteBits and compared
 * with BitString of the encoder's output. Problems the encoder finds while building only set
 * EncoderError or MatrixUtilError; RequireConsistentEncoding then throws SymbolConsistencyError,
 * while data longer than the largest symbol throws DataTooLongError from EncodeText. As the cases
 * show, options 1 to 5 force numeric, alphanumeric, ISO 8859-1, UTF-8 with mark and UTF-8 without
 * mark, and 0 lets the encoder choose.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "qr/encoder.h"
#include "tests/qr/bit_string.h"

namespace plenquor {
namespace {

using testing::BitString;

// The low width bits of value, highest first: Bits(5, 4) is "0101".
std::string Bits(uint32_t value, int width) {
    std::string s;
    for (int i = width - 1; i >= 0; --i) s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

// Each value as eight bits, in order, for byte-mode payloads.
std::string ByteBits(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += Bits(b, 8);
    return s;
}

struct Encoded {
    std::string bits;  // header and data, before terminator and padding
    TMode mode;
    int version;
    int options;
};

// The padded data codewords of a text, with the header-and-data part cut
// off at the given length so the test can compare it exactly.
TBitArray Codewords(const std::u16string& text, int options, TQRCode& code,
                    const TErrorCorrectionLevel& level = TErrorCorrectionLevel::L()) {
    // A fresh encoder per call, so a flag from an earlier run cannot leak in; code is filled with
    // the mode and version that were chosen.
    TEncoder encoder;
    TBitArray bits = encoder.BuildDataCodewords(text, options, level, code);
    // A set flag here fails the calling test even though the bits still come back.
    EXPECT_FALSE(encoder.EncoderError());
    return bits;
}

// Worked streams: 01234567 is 0001, count 8 in 10 bits, then 012, 345 and 67 as 10, 10 and 7 bits.
// AC-42 pairs A=10, C=12 into 10*45+12=462 and '-'=41, '4'=4 into 1849, and the lone 2 takes 6
// bits. Auto puts a UTF-8 mark (EF BB BF) before text that ISO 8859-1 cannot hold, even before
// empty text. Forced modes drop what they cannot encode, and the count holds only what is kept.
TEST(DataEncoder, BitStreamsOfShortTexts) {
    const struct {
        const char* name;
        std::u16string text;
        int options;
        TMode mode;
        std::string headerAndData;
    } cases[] = {
        {"digits", u"01234567", 0, TMode::qmNumeric,
         "0001" "0000001000" "0000001100" "0101011001" "1000011"},
        {"alphanumeric pairs", u"AC-42", 0, TMode::qmAlphanumeric,
         "0010" "000000101" + Bits(462, 11) + Bits(1849, 11) + Bits(2, 6)},
        {"digit zero in alphanumeric", u"A0B", 0, TMode::qmAlphanumeric,
         "0010" "000000011" + Bits(10 * 45 + 0, 11) + Bits(11, 6)},
        {"lower case goes to ISO 8859-1", u"abc", 0, TMode::qmByte,
         "0100" "00000011" + ByteBits({0x61, 0x62, 0x63})},
        {"euro sign takes UTF-8 with mark", u"\u20AC", 0, TMode::qmByte,
         "0100" "00000110" + ByteBits({0xEF, 0xBB, 0xBF, 0xE2, 0x82, 0xAC})},
        {"empty text is the mark alone", u"", 0, TMode::qmByte,
         "0100" "00000011" + ByteBits({0xEF, 0xBB, 0xBF})},
        {"numeric drops letters", u"letters", 1, TMode::qmNumeric, "0001" "0000000000"},
        {"ISO 8859-1 keeps e-acute, drops o-double-acute", u"\u00E9\u0151", 3, TMode::qmByte,
         "0100" "00000001" + ByteBits({0xE9})},
        {"UTF-8 without mark", u"\u00E9", 5, TMode::qmByte, "0100" "00000010" + ByteBits({0xC3, 0xA9})},
        {"surrogate pair is one four-byte sequence", u"\U0001F600", 5, TMode::qmByte,
         "0100" "00000100" + ByteBits({0xF0, 0x9F, 0x98, 0x80})},
        {"alphanumeric drops lower case", u"Hello", 2, TMode::qmAlphanumeric, "0010" "000000001" + Bits(17, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQRCode code;
        const std::string bits = BitString(Codewords(c.text, c.options, code));
        EXPECT_EQ(code.Mode(), c.mode);
        EXPECT_EQ(code.Version(), 1);
        // Every case fits version 1 at level L, which holds 19 data codewords (152 bits).
        ASSERT_EQ(bits.size(), 19u * 8);
        EXPECT_EQ(bits.substr(0, c.headerAndData.size()), c.headerAndData);
    }
}

TEST(DataEncoder, TerminatorAlignmentAndPadCodewords) {
    // The 41 bits are 4 + 10 + 10 + 10 + 7; 4 terminator zeros and 3 more reach the byte edge at
    // 48.
    TQRCode code;
    const std::string bits = BitString(Codewords(u"01234567", 0, code));
    // 41 bits of header and data, 4 terminator zeros, 3 alignment zeros.
    EXPECT_EQ(bits.substr(41, 7), "0000000");
    // 19 - 6 = 13 pad codewords, alternating 0xEC and 0x11 and starting with 0xEC.
    std::string pads;
    for (int i = 0; i < 13; ++i) pads += Bits(i % 2 == 0 ? 0xEC : 0x11, 8);
    EXPECT_EQ(bits.substr(48), pads);
}

// Auto is rewritten only when byte mode wins: to 3 when every character fits ISO 8859-1, to 4
// otherwise or for empty text. A forced value is kept even when the text does not match it, as
// with abc under numeric.
TEST(DataEncoder, SelectModeRewritesAutoOnlyForByteMode) {
    const struct { std::u16string text; int options; TMode mode; int optionsAfter; } cases[] = {
        {u"123", 0, TMode::qmNumeric, 0},       {u"ABC 1", 0, TMode::qmAlphanumeric, 0},
        {u"abc", 0, TMode::qmByte, 3},          {u"\u0100", 0, TMode::qmByte, 4},
        {u"", 0, TMode::qmByte, 4},             {u"abc", 1, TMode::qmNumeric, 1},
        {u"abc", 2, TMode::qmAlphanumeric, 2},  {u"123", 5, TMode::qmByte, 5},
    };
    for (const auto& c : cases) {
        TEncoder encoder;
        int options = c.options;
        EXPECT_EQ(encoder.SelectMode(c.text, options), c.mode);
        EXPECT_EQ(options, c.optionsAfter);
    }
}

TEST(DataEncoder, SecondEstimateWidensTheCountField) {
    // 272 bytes: with an 8-bit count (2188 bits) version 10 would be full to
    // the last codeword; the 16-bit count of version 10 needs 2196 bits.
    TQRCode code;
    // The header is 4 + 16 + 272 * 8 = 2196 bits, more than the 274 * 8 = 2192 that version 10 at
    // L holds, so version 11 is chosen.
    Codewords(std::u16string(272, u'x'), 3, code);
    EXPECT_EQ(code.Version(), 11);
    // The same code is reused; 271 bytes need 4 + 16 + 2168 = 2188 bits, which fit version 10.
    Codewords(std::u16string(271, u'x'), 3, code);
    EXPECT_EQ(code.Version(), 10);
}

// Largest inputs for version 40 at L; UTF-8 with mark holds 3 fewer characters because the mark
// takes 3 bytes.
TEST(DataEncoder, LargestSymbolCapacityAtLevelL) {
    const struct { const char* name; char16_t fill; int options; int fits; } cases[] = {
        {"digits", u'7', 1, 7089},
        {"alphanumeric", u'Q', 2, 4296},
        {"ISO 8859-1", u'\u00E9', 3, 2953},
        {"UTF-8 with mark", u'a', 4, 2950},
        {"UTF-8 without mark", u'a', 5, 2953},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQRCode code;
        Codewords(std::u16string(c.fits, c.fill), c.options, code);
        EXPECT_EQ(code.Version(), 40);
        TEncoder encoder;
        TQRCode tooLong;
        // One more character throws, and no matrix is left in the result.
        EXPECT_THROW(encoder.EncodeText(std::u16string(c.fits + 1, c.fill), c.options, TErrorCorrectionLevel::L(),
                                        tooLong),
                     DataTooLongError);
        EXPECT_EQ(tooLong.Matrix(), nullptr);
    }
}

TEST(DataEncoder, EveryLengthFitsItsVersionAtEveryLevel) {
    // The version must always hold the data with its final count width;
    // padding flags an error otherwise.
    const TErrorCorrectionLevel levels[] = {TErrorCorrectionLevel::L(), TErrorCorrectionLevel::M(),
                                            TErrorCorrectionLevel::Q(), TErrorCorrectionLevel::H()};
    const struct { char16_t fill; int options; int max; } modes[] = {
        {u'5', 1, 7089}, {u'Z', 2, 4296}, {u'z', 3, 2953}};
    // Every length up to 400, then every seventh one, for three modes and four levels.
    for (const auto& level : levels)
        for (const auto& mode : modes)
            for (int n = 0; n <= mode.max; n += (n < 400 ? 1 : 7)) {
                TEncoder encoder;
                TQRCode code;
                try {
                    // Lengths past a stricter level's capacity throw, and the loop skips them;
                    // every length that is accepted must pad without raising the flag.
                    encoder.BuildDataCodewords(std::u16string(n, mode.fill), mode.options, level, code);
                } catch (const DataTooLongError&) {
                    continue;
                }
                ASSERT_FALSE(encoder.EncoderError()) << "level " << level.Ordinal() << " length " << n;
            }
}

TEST(DataEncoder, InterleavesVersionTenBlocks) {
    // Version 10-L: blocks of 68, 68, 69 and 69 data codewords, 18 EC each.
    TEncoder encoder;
    TBitArray data;
    // Byte i is i*7 mod 256, so each expected byte can be recomputed from its index in the data.
    for (int i = 0; i < 274; ++i) data.AppendBits(static_cast<uint32_t>(i * 7 % 256), 8);
    // 346 total codewords, of which 274 are data, in 4 blocks: 68, 68, 69 and 69 data bytes, with
    // 18 EC each (4 * 18 = 72 = 346 - 274).
    const TBitArray interleaved = encoder.InterleaveBlocks(data, 346, 274, 4);
    EXPECT_FALSE(encoder.EncoderError());
    ASSERT_EQ(interleaved.GetSizeInBytes(), 346);
    std::vector<uint8_t> out(346);
    interleaved.ToBytes(0, out.data(), 0, 346);
    auto dataByte = [](int index) { return static_cast<uint8_t>(index * 7 % 256); };
    const int blockStart[4] = {0, 68, 136, 205};
    // The first 68 data bytes of every block go round-robin, one per block in turn; blocks start
    // at 0, 68, 136 and 205.
    for (int i = 0; i < 68; ++i)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(out[i * 4 + b], dataByte(blockStart[b] + i));
    // Only the two longer blocks have a 69th byte; these fill positions 272 and 273, before any EC
    // byte.
    EXPECT_EQ(out[272], dataByte(136 + 68));
    EXPECT_EQ(out[273], dataByte(205 + 68));
    for (int b = 0; b < 4; ++b) {
        const int size = b < 2 ? 68 : 69;
        std::vector<uint8_t> block(size);
        for (int i = 0; i < size; ++i) block[i] = dataByte(blockStart[b] + i);
        const auto ec = TEncoder::ComputeECBytes(block, 18);
        // EC bytes are interleaved the same way after the data: byte i of block b sits at 274 +
        // i*4 + b.
        for (int i = 0; i < 18; ++i) EXPECT_EQ(out[274 + i * 4 + b], ec[i]) << "block " << b << " ec " << i;
    }
}

TEST(DataEncoder, InternalChecksOnlySetTheFlag) {
    // Each call breaks one rule: a count of 256 needs more than the 8 bits of a version 1 byte
    // count; b has no alphanumeric value; 17 bits exceed 2 codewords; block index 1 with one
    // block; 8 bits where 19 codewords are expected. Each must set the flag without throwing.
    const struct { const char* name; void (*run)(TEncoder&); } cases[] = {
        {"count too large", [](TEncoder& e) { TBitArray b; e.AppendCharCount(256, 1, TMode::qmByte, b); }},
        {"alphanumeric without value", [](TEncoder& e) { TBitArray b; e.AppendAlphanumeric(u"Ab", b); }},
        {"too many bits for capacity", [](TEncoder& e) { TBitArray b; b.AppendBits(0, 17); e.PadToCapacity(2, b); }},
        {"block index out of range", [](TEncoder& e) { int d, c; e.GetBlockSizes(26, 19, 1, 1, d, c); }},
        {"wrong data size for interleaving", [](TEncoder& e) { TBitArray b; b.AppendBits(0, 8); e.InterleaveBlocks(b, 26, 19, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEncoder encoder;
        c.run(encoder);
        EXPECT_TRUE(encoder.EncoderError());
    }
}

TEST(DataEncoder, AFlaggedEncodingIsRefused) {
    const struct {
        const char* name;
        void (*run)(TEncoder&);
        bool encoderError;
        bool matrixUtilError;
    } cases[] = {
        {"new encoder", [](TEncoder&) {}, false, false},
        {"complete encoding",
         [](TEncoder& e) { TQRCode c; e.EncodeText(u"HELLO", qrAuto, TErrorCorrectionLevel::L(), c); }, false, false},
        {"lower-case letter in alphanumeric",
         [](TEncoder& e) { TBitArray b; e.AppendAlphanumeric(u"a", b); }, true, false},
        {"bits left over in the mask layout",
         [](TEncoder& e) {
             // 27 codewords where version 1 has room for 26: bits are left over.
             TBitArray bits;
             // 27 codewords where version 1 has room for 26 in total; bits are left over, which
             // sets only the matrix flag.
             for (int i = 0; i < 27 * 8; ++i) bits.AppendBit(i % 2 == 0);
             TByteMatrix m(21, 21);
             e.SelectMaskPattern(bits, TErrorCorrectionLevel::L(), 1, m);
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEncoder encoder;
        c.run(encoder);
        EXPECT_EQ(encoder.EncoderError(), c.encoderError);
        EXPECT_EQ(encoder.MatrixUtilError(), c.matrixUtilError);
        // Either flag alone makes RequireConsistentEncoding throw.
        if (c.encoderError || c.matrixUtilError) {
            EXPECT_THROW(RequireConsistentEncoding(encoder), SymbolConsistencyError);
        } else {
            EXPECT_NO_THROW(RequireConsistentEncoding(encoder));
        }
    }
}

TEST(DataEncoder, EncodeTextFillsTheResult) {
    TEncoder encoder;
    TQRCode code;
    // HELLO WORLD is 11 alphanumeric characters and fits version 1 at L.
    encoder.EncodeText(u"HELLO WORLD", 0, TErrorCorrectionLevel::L(), code);
    EXPECT_FALSE(encoder.EncoderError());
    EXPECT_EQ(code.Mode(), TMode::qmAlphanumeric);
    EXPECT_EQ(code.Version(), 1);
    // Level L reports 1 as its format bits.
    EXPECT_EQ(code.ECLevel()->Bits(), 1);
    EXPECT_GE(code.MaskPattern(), 0);
    EXPECT_LE(code.MaskPattern(), 7);
    ASSERT_NE(code.Matrix(), nullptr);
    EXPECT_EQ(code.Matrix()->Width(), 21);
    // No module may stay at the unset marker (-1); every one ends as 0 or 1.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) EXPECT_TRUE(code.Matrix()->Get(x, y) == 0 || code.Matrix()->Get(x, y) == 1);
}

} // namespace
} // namespace plenquor
