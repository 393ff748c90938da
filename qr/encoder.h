#pragma once
// Turns a UTF-16 text into a finished symbol: mode, filtering, data bits,
// version choice, padding, Reed-Solomon blocks, interleaving and the mask.
// Exactly one segment is written (one mode indicator, one count, one run of
// data); no ECI, FNC1 or structured-append headers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qr/bit_array.h"
#include "qr/byte_matrix.h"
#include "qr/encoding.h"
#include "qr/mode.h"
#include "qr/packed_matrix.h"
#include "qr/version.h"

namespace plenquor {

// One Reed-Solomon block: its data codewords and error correction codewords.
class TBlockPair {
public:
    TBlockPair(std::vector<uint8_t> BA1, std::vector<uint8_t> BA2)
        : FDataBytes(std::move(BA1)), FErrorCorrectionBytes(std::move(BA2)) {}
    const std::vector<uint8_t>& GetDataBytes() const { return FDataBytes; }
    const std::vector<uint8_t>& GetErrorCorrectionBytes() const { return FErrorCorrectionBytes; }

private:
    std::vector<uint8_t> FDataBytes;
    std::vector<uint8_t> FErrorCorrectionBytes;
};

// The result of one encoding.
class TQRCode {
public:
    TMode Mode() const { return FMode; }
    const std::optional<TErrorCorrectionLevel>& ECLevel() const { return FECLevel; }
    int Version() const { return FVersion; }
    int MaskPattern() const { return FMaskPattern; }
    // The final matrix, cells 0 or 1; null until an encoding succeeded.
    const TByteMatrix* Matrix() const;
    // The same, packed; null until an encoding succeeded.
    const TPackedMatrix* Modules() const { return FModules ? &*FModules : nullptr; }

    void SetMode(TMode NewMode) { FMode = NewMode; }
    void SetECLevel(const TErrorCorrectionLevel& NewECLevel) { FECLevel = NewECLevel; }
    void SetVersion(int NewVersion) { FVersion = NewVersion; }
    void SetMaskPattern(int NewMaskPattern) { FMaskPattern = NewMaskPattern; }
    void SetModules(TPackedMatrix NewModules) {
        FModules = std::move(NewModules);
        FMatrix.reset();
    }

private:
    TMode FMode = TMode::qmTerminator;
    std::optional<TErrorCorrectionLevel> FECLevel;
    int FVersion = -1;
    int FMaskPattern = -1;
    std::optional<TPackedMatrix> FModules;
    mutable std::unique_ptr<TByteMatrix> FMatrix;  // made from FModules when first asked for
};

class TEncoder {
public:
    // Fills QRCode with the symbol of Content. EncodeOptions is the ordinal
    // of TQRCodeEncoding (0 auto, 1 numeric, 2 alphanumeric, 3 ISO 8859-1,
    // 4 UTF-8 with byte-order mark, 5 UTF-8 without); any other value is
    // treated as auto. Characters the mode cannot carry are dropped. Throws
    // DataTooLongError when no version holds the data; QRCode then keeps no
    // matrix. Failed internal checks only set the flags below. The symbol
    // is never smaller than version MinVersion (1..40), even when the data
    // fits a smaller one.
    void EncodeText(const std::u16string& Content, int EncodeOptions, const TErrorCorrectionLevel& ECLevel,
                    TQRCode& QRCode, int MinVersion = 1);

    // Steps up to the padded data codewords: mode, filtering, data bits,
    // version choice, count, terminator and pad codewords. Sets the mode and
    // version of QRCode. Throws DataTooLongError like EncodeText.
    TBitArray BuildDataCodewords(const std::u16string& Content, int EncodeOptions,
                                 const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode, int MinVersion = 1);

    // Auto (or any value outside 1..5) becomes qrISO88591 or qrUTF8NoBOM
    // when byte mode is chosen.
    TMode SelectMode(const std::u16string& Content, int& EncodeOptions) const;
    std::u16string FilterForMode(const std::u16string& Content, TMode Mode, int EncodeOptions) const;
    // 0..44 for the 45 alphanumeric characters, -1 otherwise.
    static int GetAlphanumericValue(int Code);
    // The bytes that byte mode writes for an already filtered text.
    static std::string ByteModeBytes(const std::u16string& Text, int EncodeOptions);

    void AppendData(const std::u16string& Text, TMode Mode, TBitArray& Bits, int EncodeOptions);
    void AppendNumeric(const std::u16string& Text, TBitArray& Bits);
    void AppendAlphanumeric(const std::u16string& Text, TBitArray& Bits);
    void AppendByteData(const std::u16string& Text, TBitArray& Bits, int EncodeOptions);
    void AppendModeIndicator(TMode Mode, TBitArray& Bits);
    void AppendCharCount(int Count, int VersionNumber, TMode Mode, TBitArray& Bits);
    void PadToCapacity(int NumDataBytes, TBitArray& Bits);
    TBitArray InterleaveBlocks(const TBitArray& Bits, int NumTotalBytes, int NumDataBytes, int NumRSBlocks);
    // Data and error correction codewords of block BlockIndex; false (and
    // the error flag set) when the index is out of range.
    bool GetBlockSizes(int NumTotalBytes, int NumDataBytes, int NumRSBlocks, int BlockIndex, int& NumDataBytesInBlock,
                       int& NumECBytesInBlock);
    static std::vector<uint8_t> ComputeECBytes(const std::vector<uint8_t>& DataBytes, int NumECBytesInBlock);
    // The mask 0..7 with the lowest penalty; the lower number wins a tie.
    int SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, int Version,
                          TByteMatrix& Matrix);
    // The same; Chosen (of the symbol's side) becomes the symbol under that mask.
    int SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, int Version,
                          TPackedMatrix& Chosen);
    static int MaskPenalty(const TByteMatrix& Matrix);

    // Set when an internal consistency check failed; cannot happen with the
    // version tables and the mode choice above.
    bool EncoderError() const { return FEncoderError; }
    // Set when a matrix builder used by SelectMaskPattern or EncodeText
    // reported a failed placement check.
    bool MatrixUtilError() const { return FMatrixUtilError; }

private:
    int ChooseVersionNumber(int HeaderAndDataBits, TMode Mode, const TErrorCorrectionLevel& ECLevel, int MinVersion);

    bool FEncoderError = false;
    bool FMatrixUtilError = false;
};

// Throws SymbolConsistencyError when Encoder recorded a failed internal
// check (its own or a matrix builder's), so such a symbol is never used.
void RequireConsistentEncoding(const TEncoder& Encoder);

} // namespace plenquor
