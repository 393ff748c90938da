/*
 * Turns a UTF-16 text into a QR Code symbol. SelectMode picks a mode (under Auto also the byte
 * encoding), FilterForMode drops what that mode cannot hold, and the Append methods write the mode
 * indicator, count and data into bit strings. ChooseVersionNumber sizes the symbol and
 * PadToCapacity fills its data codewords. InterleaveBlocks splits these into Reed-Solomon blocks
 * and interleaves data and error correction bytes, and SelectMaskPattern scores the symbol under
 * all eight masks and keeps the lowest. Internal checks set FEncoderError or FMatrixUtilError
 * instead of throwing, and RequireConsistentEncoding turns those flags into an exception
 * afterwards.
 */
#include "qr/encoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/errors.h"
#include "core/utf.h"
#include "qr/galois_field.h"
#include "qr/mask_util.h"
#include "qr/matrix_util.h"
#include "qr/packed_matrix.h"
#include "qr/reed_solomon.h"

namespace plenquor {
namespace {

// ISO/IEC 18004 alphanumeric values for character codes 0..95, -1 for none.
constexpr int8_t kAlphanumericTable[96] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x00
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x10
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  // 0x20  space $ % * + - . /
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  // 0x30  0-9 :
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // 0x40  A-O
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1,  // 0x50  P-Z
};

// Only ASCII 0 to 9; other Unicode digits are not numeric-mode characters.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Names the levels by ordinal 0 to 3, for the too-long message.
const char* LevelName(const TErrorCorrectionLevel& level) {
    static const char* const names[] = {"L", "M", "Q", "H"};
    return names[level.Ordinal()];
}

} // namespace

// Codes outside 0..95 have no alphanumeric value; inside that range the table gives 0..44 or -1,
// e.g. 'A' gives 10 and ':' gives 44.
int TEncoder::GetAlphanumericValue(int Code) {
    if (Code < 0 || Code >= 96) return -1;
    return kAlphanumericTable[Code];
}

// A fixed choice in EncodeOptions decides the mode on its own. Under Auto the first mode that
// holds every character wins, checked as all digits, then all alphanumeric, then all at most
// U+00FF, and EncodeOptions is rewritten to the byte encoding chosen so that later steps use it.
TMode TEncoder::SelectMode(const std::u16string& Content, int& EncodeOptions) const {
    switch (EncodeOptions) {
        case qrNumeric: return TMode::qmNumeric;
        case qrAlphanumeric: return TMode::qmAlphanumeric;
        case qrISO88591:
        case qrUTF8NoBOM:
        case qrUTF8BOM: return TMode::qmByte;
        default: break;  // qrAuto, and any value outside the enumeration
    }
    // An empty text skips the checks and is encoded as UTF-8 bytes.
    if (!Content.empty()) {
        if (std::all_of(Content.begin(), Content.end(), IsDigit)) return TMode::qmNumeric;
        if (std::all_of(Content.begin(), Content.end(), [](char16_t c) { return GetAlphanumericValue(c) >= 0; }))
            return TMode::qmAlphanumeric;
        if (std::all_of(Content.begin(), Content.end(), [](char16_t c) { return c <= 0xFF; })) {
            EncodeOptions = qrISO88591;
            return TMode::qmByte;
        }
    }
    // Any unit above U+00FF, surrogates included, leads here.
    EncodeOptions = qrUTF8NoBOM;
    return TMode::qmByte;
}

// Keeps the units the mode can hold, in order; byte mode with UTF-8 keeps them all. E.g. "12a3" in
// numeric mode gives "123".
std::u16string TEncoder::FilterForMode(const std::u16string& Content, TMode Mode, int EncodeOptions) const {
    std::u16string kept;
    kept.reserve(Content.size());
    for (char16_t c : Content) {
        bool keep = true;
        if (Mode == TMode::qmNumeric) {
            keep = IsDigit(c);
        } else if (Mode == TMode::qmAlphanumeric) {
            keep = GetAlphanumericValue(c) >= 0;
        } else if (Mode == TMode::qmByte && EncodeOptions == qrISO88591) {
            keep = c <= 0xFF;
        }
        if (keep) kept += c;
    }
    return kept;
}

std::string TEncoder::ByteModeBytes(const std::u16string& Text, int EncodeOptions) {
    switch (EncodeOptions) {
        case qrUTF8NoBOM: return "\xEF\xBB\xBF" + ToUtf8(Text);
        case qrUTF8BOM: return ToUtf8(Text);
        default: {  // qrISO88591: one byte per unit of the already filtered text
            std::string bytes(Text.size(), '\0');
            for (size_t i = 0; i < Text.size(); ++i) bytes[i] = static_cast<char>(Text[i] & 0xFF);
            return bytes;
        }
    }
}

// Writes only the data bits; the mode indicator and count are written separately, because the
// count's width depends on the version chosen from this length.
void TEncoder::AppendData(const std::u16string& Text, TMode Mode, TBitArray& Bits, int EncodeOptions) {
    switch (Mode) {
        case TMode::qmNumeric: AppendNumeric(Text, Bits); break;
        case TMode::qmAlphanumeric: AppendAlphanumeric(Text, Bits); break;
        case TMode::qmByte: AppendByteData(Text, Bits, EncodeOptions); break;
        // An unknown mode writes nothing and sets FEncoderError.
        default: FEncoderError = true; break;
    }
}

// Three digits go into 10 bits, a last pair into 7 and a last single digit into 4: "12345" gives
// 123 in 10 bits and 45 in 7, 17 bits in all. The text must hold only ASCII digits.
void TEncoder::AppendNumeric(const std::u16string& Text, TBitArray& Bits) {
    const size_t n = Text.size();
    size_t i = 0;
    for (; i + 3 <= n; i += 3)
        Bits.AppendBits((Text[i] - 48) * 100 + (Text[i + 1] - 48) * 10 + (Text[i + 2] - 48), 10);
    if (n - i == 2) {
        Bits.AppendBits((Text[i] - 48) * 10 + (Text[i + 1] - 48), 7);
    } else if (n - i == 1) {
        Bits.AppendBits(Text[i] - 48, 4);
    }
}

// A pair goes into 11 bits as first times 45 plus second, and a last single character into 6: "AC"
// gives 10 * 45 + 12 = 462.
void TEncoder::AppendAlphanumeric(const std::u16string& Text, TBitArray& Bits) {
    const size_t n = Text.size();
    for (size_t i = 0; i < n; i += 2) {
        const int first = GetAlphanumericValue(Text[i]);
        // A character outside the set stops the data and sets FEncoderError; text that has passed
        // FilterForMode never has one.
        if (first < 0) {
            FEncoderError = true;
            return;
        }
        if (i + 1 < n) {
            const int second = GetAlphanumericValue(Text[i + 1]);
            if (second < 0) {
                FEncoderError = true;
                return;
            }
            Bits.AppendBits(static_cast<uint32_t>(first * 45 + second), 11);
        } else {
            Bits.AppendBits(static_cast<uint32_t>(first), 6);
        }
    }
}

void TEncoder::AppendByteData(const std::u16string& Text, TBitArray& Bits, int EncodeOptions) {
    // Each byte of the chosen byte encoding goes in as 8 bits.
    for (unsigned char byte : ByteModeBytes(Text, EncodeOptions)) Bits.AppendBits(byte, 8);
}

void TEncoder::AppendModeIndicator(TMode Mode, TBitArray& Bits) {
    Bits.AppendBits(static_cast<uint32_t>(GetModeIndicator(Mode)), 4);
}

// The field's width depends on mode and version; a count that does not fit, e.g. 256 in an 8-bit
// field, sets FEncoderError instead of being cut.
void TEncoder::AppendCharCount(int Count, int VersionNumber, TMode Mode, TBitArray& Bits) {
    const int width = GetCharCountBits(Mode, VersionNumber);
    if (Count < 0 || static_cast<long long>(Count) > (1LL << width) - 1) {
        FEncoderError = true;
        return;
    }
    Bits.AppendBits(static_cast<uint32_t>(Count), width);
}

// Fills the data codewords after header and data: up to 4 zero terminator bits, zeros to the next
// byte boundary, then alternating pad bytes 0xEC and 0x11. E.g. 100 bits in 16 data bytes: the
// terminator makes 104, already on a byte boundary, and EC 11 EC make 128.
void TEncoder::PadToCapacity(int NumDataBytes, TBitArray& Bits) {
    const int capacity = 8 * NumDataBytes;
    if (Bits.GetSize() > capacity) {
        FEncoderError = true;
        return;
    }
    // The terminator is cut short when the capacity is reached first.
    for (int i = 0; i < 4 && Bits.GetSize() < capacity; ++i) Bits.AppendBit(false);
    const int partial = Bits.GetSize() % 8;
    if (partial > 0) Bits.AppendBits(0, 8 - partial);
    for (int i = 0; Bits.GetSizeInBytes() < NumDataBytes; ++i) Bits.AppendBits(i % 2 == 0 ? 0xEC : 0x11, 8);
    if (Bits.GetSize() != capacity) FEncoderError = true;
}

// Gives the sizes of one block when NumTotalBytes are split over NumRSBlocks: the first blocks
// have one data byte fewer, and every block has the same EC count. E.g. 134 total, 62 data, 4
// blocks: 134 mod 4 = 2, so 2 blocks of 15 data bytes and 2 of 16, each with 33 - 15 = 18 EC
// bytes.
bool TEncoder::GetBlockSizes(int NumTotalBytes, int NumDataBytes, int NumRSBlocks, int BlockIndex,
                             int& NumDataBytesInBlock, int& NumECBytesInBlock) {
    if (BlockIndex >= NumRSBlocks) {
        FEncoderError = true;
        return false;
    }
    const int shortBlocks = NumRSBlocks - NumTotalBytes % NumRSBlocks;
    const int shortData = NumDataBytes / NumRSBlocks;
    NumDataBytesInBlock = BlockIndex < shortBlocks ? shortData : shortData + 1;
    NumECBytesInBlock = NumTotalBytes / NumRSBlocks - shortData;
    return true;
}

// The data bytes are followed by NumECBytesInBlock zeros, and after Encode that tail is returned
// as the block's error correction bytes.
std::vector<uint8_t> TEncoder::ComputeECBytes(const std::vector<uint8_t>& DataBytes, int NumECBytesInBlock) {
    // One encoder per thread keeps its generator polynomials between blocks.
    thread_local TReedSolomonEncoder encoder(TGenericGF::QRCodeField256());
    std::vector<int> toEncode(DataBytes.begin(), DataBytes.end());
    toEncode.resize(DataBytes.size() + NumECBytesInBlock, 0);
    encoder.Encode(toEncode, NumECBytesInBlock);
    return std::vector<uint8_t>(toEncode.end() - NumECBytesInBlock, toEncode.end());
}

TBitArray TEncoder::InterleaveBlocks(const TBitArray& Bits, int NumTotalBytes, int NumDataBytes, int NumRSBlocks) {
    TBitArray result;
    // The bits must fill the data codewords exactly, as PadToCapacity leaves them.
    if (Bits.GetSizeInBytes() != NumDataBytes || Bits.GetSize() != 8 * NumDataBytes) {
        FEncoderError = true;
        return result;
    }
    std::vector<TBlockPair> blocks;
    blocks.reserve(NumRSBlocks);
    int dataOffset = 0;
    size_t maxData = 0;
    size_t maxEC = 0;
    for (int i = 0; i < NumRSBlocks; ++i) {
        int dataSize = 0;
        int ecSize = 0;
        // Blocks take consecutive runs of the data bytes, in order.
        if (!GetBlockSizes(NumTotalBytes, NumDataBytes, NumRSBlocks, i, dataSize, ecSize)) return result;
        if (dataOffset + dataSize > NumDataBytes) {
            FEncoderError = true;
            return result;
        }
        std::vector<uint8_t> data(dataSize);
        Bits.ToBytes(8 * dataOffset, data.data(), 0, dataSize);
        auto ec = ComputeECBytes(data, ecSize);
        maxData = std::max(maxData, data.size());
        maxEC = std::max(maxEC, ec.size());
        blocks.emplace_back(std::move(data), std::move(ec));
        dataOffset += dataSize;
    }
    if (dataOffset != NumDataBytes) {
        FEncoderError = true;
        return result;
    }
    // Byte 0 of each block goes first, in block order, then byte 1, and so on; a shorter block is
    // passed over once it runs out. The error correction bytes then follow in the same way.
    for (size_t i = 0; i < maxData; ++i)
        for (const auto& block : blocks)
            if (i < block.GetDataBytes().size()) result.AppendBits(block.GetDataBytes()[i], 8);
    for (size_t i = 0; i < maxEC; ++i)
        for (const auto& block : blocks)
            if (i < block.GetErrorCorrectionBytes().size()) result.AppendBits(block.GetErrorCorrectionBytes()[i], 8);
    if (result.GetSizeInBytes() != NumTotalBytes) FEncoderError = true;
    return result;
}

int TEncoder::MaskPenalty(const TByteMatrix& Matrix) { return plenquor::MaskPenalty(Matrix); }

int TEncoder::SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, int Version,
                                TByteMatrix& Matrix) {
    TPackedMatrix chosen(Matrix.Width());
    return SelectMaskPattern(Bits, ECLevel, Version, chosen);
}

int TEncoder::SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, int Version,
                                TPackedMatrix& Chosen) {
    // Function patterns, version information and which cells carry data are
    // the same under every mask. Lay the symbol out once under mask 0; each
    // trial then swaps mask 0 for its own on the data cells and writes its
    // format information, which gives exactly the symbol BuildMatrix builds,
    // scored on a packed copy.
    const int side = Chosen.Side();
    TByteMatrix functionPatterns(side, side);
    // Every cell starts at 255, so once the function patterns are placed, the cells still at 255
    // are those left for data.
    functionPatterns.Clear(255);
    TMatrixUtil layout;
    layout.PlaceFunctionPatterns(Version, functionPatterns);
    // Format information for mask 0 is written here so that its cells are not data cells; each
    // trial overwrites them with its own.
    layout.PlaceFormatInfo(ECLevel, 0, functionPatterns);
    layout.PlaceVersionInfo(Version, functionPatterns);
    // Copied before data go in, so functionPatterns still shows which cells are data cells.
    TByteMatrix underMask0 = functionPatterns;
    layout.PlaceDataBits(Bits, 0, underMask0);
    // Once set, the flag stays set.
    FMatrixUtilError = FMatrixUtilError || layout.MatrixUtilError();

    const TPackedMatrix base(underMask0);
    const TPackedMatrix dataCells(functionPatterns, 255);
    const auto layOut = [&](int mask, TPackedMatrix& out) {
        SwapMask(base, dataCells, mask, out);
        TMatrixUtil util;
        TMatrixUtil::ForEachFormatCell(util.MakeFormatBits(ECLevel, mask), side,
                                       [&](int x, int y, bool bit) { out.Set(x, y, bit); });
        FMatrixUtilError = FMatrixUtilError || util.MatrixUtilError();
    };
    // One trial matrix is reused and laid out afresh for each of the eight masks.
    TPackedMatrix trial = base;
    std::array<int, 8> scores{};
    for (int mask = 0; mask < 8; ++mask) {
        layOut(mask, trial);
        scores[mask] = PackedMaskPenalty(trial);
    }
    const int best = LowestPenaltyMask(scores);
    // Chosen is rebuilt from base under the winning mask, so it holds the same symbol that was
    // scored.
    Chosen = base;
    layOut(best, Chosen);
    return best;
}

// Returns the version TVersion::ChooseVersion gives for the header, count and data bits, raised to
// MinVersion when that is larger and never above 40; throws DataTooLongError when even version 40
// is too small.
int TEncoder::ChooseVersionNumber(int HeaderAndDataBits, TMode Mode, const TErrorCorrectionLevel& ECLevel,
                                  int MinVersion) {
    // The count field widens with the version, so the estimate is repeated
    // with the count width of the version found. At level L two estimates
    // always settle it; the other levels repeat until the version is stable.
    int version = 1;
    for (int estimate = 0;; ++estimate) {
        const int needed = GetCharCountBits(Mode, version) + HeaderAndDataBits;
        const auto chosen = TVersion::ChooseVersion(needed, ECLevel);
        // The message gives the bits needed, rounded up to bytes, and version 40's data codewords
        // at this level.
        if (!chosen) {
            const auto largest = TVersion::GetVersionForNumber(40);
            const int capacity =
                largest->GetTotalCodewords() - largest->GetECBlocksForLevel(ECLevel).GetTotalECCodewords();
            throw DataTooLongError("The text is too long for a QR Code: it needs " + std::to_string((needed + 7) / 8) +
                                   " bytes, and the largest symbol at error correction level " + LevelName(ECLevel) +
                                   " holds " + std::to_string(capacity) + ".");
        }
        const int next = chosen->GetVersionNumber();
        const bool levelL = ECLevel.Ordinal() == 0;
        // A larger version holds at least as many bits, its wider count
        // field included.
        if ((levelL && estimate == 1) || (!levelL && next == version && estimate > 0))
            return std::clamp(MinVersion, next, 40);
        version = next;
    }
}

// Builds the header and data bits, padded to the data codewords of the chosen version, and records
// mode and version on QRCode. EncodeOptions is a copy, so the byte encoding SelectMode picks under
// Auto stays within this build.
TBitArray TEncoder::BuildDataCodewords(const std::u16string& Content, int EncodeOptions,
                                       const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode, int MinVersion) {
    TBitArray dataBits;
    TBitArray headerBits;
    const TMode mode = SelectMode(Content, EncodeOptions);
    // The data bits are built first, from the filtered text, so that their length can size the
    // version.
    const std::u16string text = FilterForMode(Content, mode, EncodeOptions);
    AppendData(text, mode, dataBits, EncodeOptions);
    AppendModeIndicator(mode, headerBits);

    const int version = ChooseVersionNumber(headerBits.GetSize() + dataBits.GetSize(), mode, ECLevel, MinVersion);
    const auto versionInfo = TVersion::GetVersionForNumber(version);

    TBitArray headerAndData = headerBits;
    // Byte mode counts the encoded bytes, the other modes the characters kept after filtering.
    const int count = mode == TMode::qmByte ? dataBits.GetSizeInBytes() : static_cast<int>(text.size());
    AppendCharCount(count, version, mode, headerAndData);
    headerAndData.AppendBitArray(dataBits);
    // The capacity in data codewords is the version's total minus its error correction codewords
    // at this level.
    PadToCapacity(versionInfo->GetTotalCodewords() - versionInfo->GetECBlocksForLevel(ECLevel).GetTotalECCodewords(),
                  headerAndData);

    QRCode.SetMode(mode);
    QRCode.SetVersion(version);
    return headerAndData;
}

// Builds into a local TQRCode first, so QRCode is left unchanged when ChooseVersionNumber throws
// on a text that is too long.
void TEncoder::EncodeText(const std::u16string& Content, int EncodeOptions, const TErrorCorrectionLevel& ECLevel,
                          TQRCode& QRCode, int MinVersion) {
    TQRCode built;
    const TBitArray headerAndData = BuildDataCodewords(Content, EncodeOptions, ECLevel, built, MinVersion);
    const int version = built.Version();
    const auto versionInfo = TVersion::GetVersionForNumber(version);
    const TECBlocks& blocks = versionInfo->GetECBlocksForLevel(ECLevel);
    const int totalCodewords = versionInfo->GetTotalCodewords();
    const int dataCodewords = totalCodewords - blocks.GetTotalECCodewords();
    const TBitArray finalBits = InterleaveBlocks(headerAndData, totalCodewords, dataCodewords, blocks.GetNumBlocks());

    QRCode.SetECLevel(ECLevel);
    QRCode.SetMode(built.Mode());
    QRCode.SetVersion(version);

    // The symbol under the chosen mask comes out of the mask trials whole.
    TPackedMatrix modules(versionInfo->GetDimensionForVersion());
    QRCode.SetMaskPattern(SelectMaskPattern(finalBits, ECLevel, version, modules));
    QRCode.SetModules(std::move(modules));
}

// Converts the packed modules into a byte matrix on the first call and keeps it for later calls;
// gives null while no modules are set.
const TByteMatrix* TQRCode::Matrix() const {
    if (!FModules) return nullptr;
    if (!FMatrix) {
        FMatrix = std::make_unique<TByteMatrix>(FModules->Side(), FModules->Side());
        FModules->CopyTo(*FMatrix);
    }
    return FMatrix.get();
}

// Call after encoding: the encoder's checks only set flags, and this turns either flag into an
// exception, naming the data encoder when both are set.
void RequireConsistentEncoding(const TEncoder& Encoder) {
    if (Encoder.EncoderError() || Encoder.MatrixUtilError())
        throw SymbolConsistencyError(std::string("The QR Code could not be built: the ") +
                                     (Encoder.EncoderError() ? "data encoder" : "matrix builder") +
                                     " failed one of its own checks. This is a fault in the program.");
}

} // namespace plenquor
