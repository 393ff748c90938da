#include "qr/reed_solomon.h"

namespace plenquor {

TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF& AField) : FField(&AField) {
    FCachedGenerators.push_back(AField.GetOne());
}

const TGenericGFPoly& TReedSolomonEncoder::BuildGenerator(int Degree) {
    for (int k = static_cast<int>(FCachedGenerators.size()); k <= Degree; ++k) {
        const TGenericGFPoly factor(*FField, {1, FField->Exp(k - 1 + FField->GetGeneratorBase())});
        FCachedGenerators.push_back(*FCachedGenerators.back().Multiply(factor));
    }
    return FCachedGenerators[Degree];
}

void TReedSolomonEncoder::Encode(std::vector<int>& ToEncode, int ECBytes) {
    if (ECBytes <= 0) return;
    const int dataBytes = static_cast<int>(ToEncode.size()) - ECBytes;
    if (dataBytes <= 0) return;
    const auto& generator = BuildGenerator(ECBytes).GetCoefficients();

    // Polynomial long division done as a shift register: the register holds
    // the running remainder, which is exactly the division's remainder with
    // its leading zeros kept, so it always has ECBytes entries.
    std::vector<int> remainder(ECBytes, 0);
    for (int i = 0; i < dataBytes; ++i) {
        const int factor = ToEncode[i] ^ remainder[0];
        for (int j = 0; j + 1 < ECBytes; ++j) remainder[j] = remainder[j + 1] ^ FField->Multiply(generator[j + 1], factor);
        remainder[ECBytes - 1] = FField->Multiply(generator[ECBytes], factor);
    }
    for (int j = 0; j < ECBytes; ++j) ToEncode[dataBytes + j] = remainder[j];
}

} // namespace plenquor
