/*
 * Builds the GF(256) tables once and does polynomial arithmetic over them, with coefficients held
 * highest degree first and XOR serving as both addition and subtraction. Polynomials keep a
 * pointer to their field and return no value when combined with a polynomial of another field.
 * Division is long division.
 */
#include "qr/galois_field.h"

#include <algorithm>

namespace plenquor {

// A function-local static, built on the first call and returned by reference on every later call.
const TGenericGF& TGenericGF::QRCodeField256() {
    static const TGenericGF field(0x011D, 256, 0);
    return field;
}

TGenericGF::TGenericGF(int Primitive, int Size, int B)
    : FExpTable(2 * (Size - 1)), FLogTable(Size), FSize(Size), FPrimitive(Primitive), FGeneratorBase(B) {
    // x runs through the powers of 2. The table holds 2 * (Size - 1) entries, so ExpOfLogSum can
    // add two logarithms up to Size - 2 and index without a modulo.
    int x = 1;
    for (int i = 0; i < 2 * (FSize - 1); ++i) {
        FExpTable[i] = x;
        x *= 2;
        // Doubling keeps x below 2 * Size, so one XOR with the primitive reduces it; with 0x011D,
        // 128 doubles to 256, and (256 ^ 0x011D) & 255 gives 29.
        if (x >= FSize) x = (x ^ FPrimitive) & (FSize - 1);
    }
    // Only the first Size - 1 powers are indexed, so each nonzero element gets one logarithm in
    // 0..Size - 2; Multiply and Inverse test for 0 before reading the table.
    for (int i = 0; i < FSize - 1; ++i) FLogTable[FExpTable[i]] = i;
}

TGenericGFPoly TGenericGF::GetZero() const { return TGenericGFPoly(*this, {0}); }
TGenericGFPoly TGenericGF::GetOne() const { return TGenericGFPoly(*this, {1}); }

std::optional<TGenericGFPoly> TGenericGF::BuildMonomial(int Degree, int Coefficient) const {
    if (Degree < 0) return std::nullopt;
    if (Coefficient == 0) return GetZero();
    std::vector<int> coefficients(Degree + 1, 0);
    coefficients[0] = Coefficient;
    return TGenericGFPoly(*this, std::move(coefficients));
}

// Keeps the leading coefficient nonzero, which IsZero and GetDegree rely on: {0, 0, 3, 1} becomes
// {3, 1} and {0, 0} becomes {0}.
TGenericGFPoly::TGenericGFPoly(const TGenericGF& AField, std::vector<int> ACoefficients)
    : FField(&AField), FCoefficients(std::move(ACoefficients)) {
    if (FCoefficients.empty()) {
        FCoefficients = {0};
    } else if (FCoefficients.size() > 1 && FCoefficients[0] == 0) {
        const auto first = std::find_if(FCoefficients.begin(), FCoefficients.end(), [](int c) { return c != 0; });
        if (first == FCoefficients.end()) {
            FCoefficients = {0};
        } else {
            FCoefficients.erase(FCoefficients.begin(), first);
        }
    }
}

std::optional<TGenericGFPoly> TGenericGFPoly::AddOrSubtract(const TGenericGFPoly& Other) const {
    if (Other.FField != FField) return std::nullopt;
    if (IsZero()) return Other;
    if (Other.IsZero()) return *this;
    const auto* smaller = &FCoefficients;
    const auto* larger = &Other.FCoefficients;
    // The shorter operand is XORed into the low end of the longer one, so {1, 2, 3} plus {4, 5}
    // gives {1, 6, 6}; equal degrees can cancel the top terms, which the constructor then strips.
    if (smaller->size() > larger->size()) std::swap(smaller, larger);
    std::vector<int> sum(*larger);
    const size_t diff = larger->size() - smaller->size();
    for (size_t i = 0; i < smaller->size(); ++i) sum[diff + i] ^= (*smaller)[i];
    return TGenericGFPoly(*FField, std::move(sum));
}

std::optional<TGenericGFPoly> TGenericGFPoly::Multiply(const TGenericGFPoly& Other) const {
    if (Other.FField != FField) return std::nullopt;
    if (IsZero() || Other.IsZero()) return FField->GetZero();
    const auto& a = FCoefficients;
    const auto& b = Other.FCoefficients;
    std::vector<int> product(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) product[i + j] ^= FField->Multiply(a[i], b[j]);
    return TGenericGFPoly(*FField, std::move(product));
}

std::optional<TGenericGFPoly> TGenericGFPoly::MultiplyByMonomial(int Degree, int Coefficient) const {
    if (Degree < 0) return std::nullopt;
    if (Coefficient == 0) return FField->GetZero();
    std::vector<int> product(FCoefficients.size() + Degree, 0);
    for (size_t i = 0; i < FCoefficients.size(); ++i) product[i] = FField->Multiply(FCoefficients[i], Coefficient);
    return TGenericGFPoly(*FField, std::move(product));
}

std::vector<TGenericGFPoly> TGenericGFPoly::Divide(const TGenericGFPoly& Other) const {
    if (Other.FField != FField || Other.IsZero()) return {};
    TGenericGFPoly quotient = FField->GetZero();
    TGenericGFPoly remainder = *this;
    const int inverseLeading = FField->Inverse(Other.GetCoefficient(Other.GetDegree()));
    // Each step scales the divisor so its leading term equals the remainder's. Subtracting removes
    // that term and the constructor strips the zero, so the degree drops and the loop ends.
    while (remainder.GetDegree() >= Other.GetDegree() && !remainder.IsZero()) {
        const int degreeDifference = remainder.GetDegree() - Other.GetDegree();
        const int scale = FField->Multiply(remainder.GetCoefficient(remainder.GetDegree()), inverseLeading);
        remainder = *remainder.AddOrSubtract(*Other.MultiplyByMonomial(degreeDifference, scale));
        quotient = *quotient.AddOrSubtract(*FField->BuildMonomial(degreeDifference, scale));
    }
    return {quotient, remainder};
}

} // namespace plenquor
