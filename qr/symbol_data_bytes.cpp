/*
 * Runs the encoder's own mode selection and filtering on the text, then returns byte mode's
 * converted bytes, or the kept numeric or alphanumeric characters narrowed to one byte each.
 */
#include "qr/symbol_data_bytes.h"

#include "qr/encoder.h"

namespace plenquor {

std::string SymbolDataBytes(const std::u16string& text, TQRCodeEncoding encoding) {
    const TEncoder encoder;
    int options = encoding;
    const TMode mode = encoder.SelectMode(text, options);
    const std::u16string kept = encoder.FilterForMode(text, mode, options);
    if (mode == TMode::qmByte) return TEncoder::ByteModeBytes(kept, options);
    // Numeric and alphanumeric characters are all ASCII.
    return std::string(kept.begin(), kept.end());
}

} // namespace plenquor
