#pragma once
// GF(256) arithmetic and polynomials over it, as used for the error
// correction codewords of QR Code: primitive polynomial
// x^8 + x^4 + x^3 + x^2 + 1 (0x011D), generator base 0.
#include <optional>
#include <vector>

namespace plenquor {

class TGenericGFPoly;

class TGenericGF {
public:
    // The field of QR Code, Create(0x011D, 256, 0); built once and shared,
    // since its tables never change.
    static const TGenericGF& QRCodeField256();

    // Primitive: the primitive polynomial as a bit pattern; Size: number of
    // field elements (a power of two); B: exponent of the first generator root.
    TGenericGF(int Primitive, int Size, int B);
    TGenericGF(const TGenericGF&) = delete;
    TGenericGF& operator=(const TGenericGF&) = delete;

    static int AddOrSubtract(int A, int B) { return A ^ B; }
    int Exp(int A) const { return FExpTable[A]; }
    int Log(int A) const { return FLogTable[A]; }
    // The element whose logarithm is LogA + LogB, both logarithms of
    // elements (0 to Size - 2): a product, without a division.
    int ExpOfLogSum(int LogA, int LogB) const { return FExpTable[LogA + LogB]; }
    int Multiply(int A, int B) const {
        if (A == 0 || B == 0) return 0;
        return ExpOfLogSum(FLogTable[A], FLogTable[B]);
    }
    int Inverse(int A) const { return A == 0 ? 0 : FExpTable[FSize - FLogTable[A] - 1]; }

    TGenericGFPoly GetZero() const;
    TGenericGFPoly GetOne() const;
    // Coefficient * x^Degree; no polynomial for a negative degree, the zero
    // polynomial for a zero coefficient.
    std::optional<TGenericGFPoly> BuildMonomial(int Degree, int Coefficient) const;

    int GetSize() const { return FSize; }
    int GetGeneratorBase() const { return FGeneratorBase; }

private:
    std::vector<int> FExpTable;  // twice round the multiplicative group
    std::vector<int> FLogTable;
    int FSize;
    int FPrimitive;
    int FGeneratorBase;
};

// A polynomial over a field, coefficients highest degree first. Apart from
// the zero polynomial the first coefficient is never 0. The field must
// outlive every polynomial made over it.
class TGenericGFPoly {
public:
    // Leading zeros are removed; all zeros (or none) give the zero polynomial.
    TGenericGFPoly(const TGenericGF& AField, std::vector<int> ACoefficients);

    const std::vector<int>& GetCoefficients() const { return FCoefficients; }
    int GetDegree() const { return static_cast<int>(FCoefficients.size()) - 1; }
    bool IsZero() const { return FCoefficients[0] == 0; }
    // Coefficient of x^Degree.
    int GetCoefficient(int Degree) const { return FCoefficients[FCoefficients.size() - 1 - Degree]; }
    const TGenericGF& Field() const { return *FField; }

    // Each returns no polynomial when the operands belong to different fields
    // (or, for MultiplyByMonomial, when Degree is negative).
    std::optional<TGenericGFPoly> AddOrSubtract(const TGenericGFPoly& Other) const;
    std::optional<TGenericGFPoly> Multiply(const TGenericGFPoly& Other) const;
    std::optional<TGenericGFPoly> MultiplyByMonomial(int Degree, int Coefficient) const;
    // [quotient, remainder]; empty when the fields differ or Other is zero.
    std::vector<TGenericGFPoly> Divide(const TGenericGFPoly& Other) const;

private:
    const TGenericGF* FField;
    std::vector<int> FCoefficients;
};

} // namespace plenquor
