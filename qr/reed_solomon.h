#pragma once
// Reed-Solomon error correction codewords over a Galois field: the remainder
// of the data polynomial times x^E divided by the generator of degree E.
#include <vector>

#include "qr/galois_field.h"

namespace plenquor {

class TReedSolomonEncoder {
public:
    // The field must outlive the encoder.
    explicit TReedSolomonEncoder(const TGenericGF& AField);

    // The generator polynomial of the given degree (roots alpha^base ..
    // alpha^(base + Degree - 1)); built once and then served from the cache.
    const TGenericGFPoly& BuildGenerator(int Degree);
    int CachedGeneratorCount() const { return static_cast<int>(FCachedGenerators.size()); }

    // ToEncode holds the data codewords followed by ECBytes slots; on return
    // the slots hold the error correction codewords, most significant first.
    // Nothing happens when ECBytes <= 0 or no data codeword precedes them.
    void Encode(std::vector<int>& ToEncode, int ECBytes);

private:
    const TGenericGF* FField;
    std::vector<TGenericGFPoly> FCachedGenerators;
};

} // namespace plenquor
