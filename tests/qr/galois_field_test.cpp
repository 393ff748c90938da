/*
 * Tests the GF(256) arithmetic behind the QR error correction, its polynomials, and
 * TReedSolomonEncoder, which appends EC codewords to a block. Polynomials keep coefficients
 * highest degree first, and operations that cannot proceed return an empty optional or an empty
 * vector instead of throwing. The encoder's EC output is checked against fixed blocks and against
 * long division with the same generator.
 */
#include <gtest/gtest.h>

#include "qr/galois_field.h"
#include "qr/reed_solomon.h"

namespace plenquor {
namespace {

// The shared QR field; every test uses this one instance.
const TGenericGF& Field() { return TGenericGF::QRCodeField256(); }

// Turns a brace list into a vector<int> so it compares with GetCoefficients.
std::vector<int> Hex(std::initializer_list<int> values) { return values; }

TEST(GaloisField, ExponentAndLogarithmTables) {
    // Powers of 2; 2^8 = 256 is reduced to 29, as with the 0x011D polynomial also used below.
    const int expected[] = {1, 2, 4, 8, 16, 32, 64, 128, 29, 58};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Field().Exp(i), expected[i]) << i;
    // The nonzero elements form a cycle of 255, so Exp(255) wraps back to 1.
    EXPECT_EQ(Field().Exp(255), 1);
    EXPECT_EQ(Field().Log(1), 0);
    EXPECT_EQ(Field().Log(2), 1);
    // Log and Exp are inverse over every nonzero value; Log(0) is not used.
    for (int v = 1; v < 256; ++v) EXPECT_EQ(Field().Exp(Field().Log(v)), v);
}

TEST(GaloisField, MultiplyAndInverse) {
    EXPECT_EQ(Field().Multiply(2, 128), 29);
    EXPECT_EQ(Field().Inverse(1), 1);
    // Inverse(0) returns 0 instead of failing.
    EXPECT_EQ(Field().Inverse(0), 0);
    EXPECT_EQ(Field().Multiply(0, 77), 0);
    EXPECT_EQ(Field().Multiply(77, 0), 0);
    for (int v = 1; v < 256; ++v) EXPECT_EQ(Field().Multiply(v, Field().Inverse(v)), 1) << v;
}

TEST(GaloisField, PolynomialsDropLeadingZeros) {
    // Leading zeros are dropped: {0, 0, 5, 0} becomes 5x.
    EXPECT_EQ(TGenericGFPoly(Field(), {0, 0, 5, 0}).GetCoefficients(), Hex({5, 0}));
    EXPECT_TRUE(TGenericGFPoly(Field(), {0, 0, 0}).IsZero());
    // All zeros collapse to the zero polynomial, which has degree 0.
    EXPECT_EQ(TGenericGFPoly(Field(), {0, 0, 0}).GetDegree(), 0);
    // GetCoefficient takes a degree, so 0 is the constant term 3, not the first entry 7.
    EXPECT_EQ(TGenericGFPoly(Field(), {7, 0, 3}).GetCoefficient(0), 3);
    // A negative degree yields no polynomial; coefficient 0 yields zero, and 9 at degree 2 is
    // 9x^2, stored as {9, 0, 0}.
    EXPECT_FALSE(Field().BuildMonomial(-1, 1).has_value());
    EXPECT_TRUE(Field().BuildMonomial(3, 0)->IsZero());
    EXPECT_EQ(Field().BuildMonomial(2, 9)->GetCoefficients(), Hex({9, 0, 0}));
}

TEST(GaloisField, DivideGivesQuotientAndRemainder) {
    // (x^2 + 3x + 2) = (x + 1)(x + 2) over GF(256): 1 xor 2 = 3, 1 * 2 = 2.
    const TGenericGFPoly dividend(Field(), {1, 3, 2});
    const TGenericGFPoly divisor(Field(), {1, 1});
    // Divide returns the quotient then the remainder: x + 2, remainder zero.
    const auto result = dividend.Divide(divisor);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].GetCoefficients(), Hex({1, 2}));
    EXPECT_TRUE(result[1].IsZero());
    // Division by zero gives an empty vector, not a pair.
    EXPECT_TRUE(dividend.Divide(Field().GetZero()).empty());

    // A second field instance; polynomials over it are refused both by Divide and by
    // AddOrSubtract.
    const TGenericGF other(0x011D, 256, 0);
    EXPECT_TRUE(dividend.Divide(TGenericGFPoly(other, {1, 1})).empty());
    EXPECT_FALSE(dividend.AddOrSubtract(TGenericGFPoly(other, {1})).has_value());
}

TEST(ReedSolomon, GeneratorPolynomials) {
    // Generators of degree 7 and 10, coefficients highest degree first.
    TReedSolomonEncoder encoder(Field());
    EXPECT_EQ(encoder.BuildGenerator(7).GetCoefficients(), Hex({1, 127, 122, 154, 164, 11, 68, 117}));
    EXPECT_EQ(encoder.BuildGenerator(10).GetCoefficients(),
              Hex({1, 216, 194, 159, 111, 199, 94, 95, 113, 157, 193}));
    const int cached = encoder.CachedGeneratorCount();
    // After degree 10 has been built there are 11 cached generators, and asking for degree 5 adds
    // none.
    EXPECT_EQ(cached, 11);
    encoder.BuildGenerator(5);
    EXPECT_EQ(encoder.CachedGeneratorCount(), cached);
}

TEST(ReedSolomon, EncodesTheWorkedExamples) {
    const struct {
        const char* name;
        std::vector<int> data;
        std::vector<int> ec;
    } cases[] = {
        {"16 data codewords, 10 EC",
         {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11},
         {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}},
        {"19 data codewords, 7 EC",
         {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11,
          0xEC},
         {0x53, 0x55, 0x97, 0x67, 0x10, 0x05, 0x84}},
        {"all zero data", std::vector<int>(12, 0), std::vector<int>(8, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TReedSolomonEncoder encoder(Field());
        std::vector<int> block = c.data;
        // EC slots start as 0xFF, so the test shows that Encode overwrites them and leaves the
        // data alone.
        block.resize(c.data.size() + c.ec.size(), 0xFF);
        encoder.Encode(block, static_cast<int>(c.ec.size()));
        EXPECT_EQ(std::vector<int>(block.begin(), block.begin() + c.data.size()), c.data);
        EXPECT_EQ(std::vector<int>(block.begin() + c.data.size(), block.end()), c.ec);
    }
}

TEST(ReedSolomon, EncodeMatchesPolynomialDivision) {
    // The remainder computed by long division of polynomials is the reference.
    TReedSolomonEncoder encoder(Field());
    std::vector<int> data;
    // 40 codewords, i*37+11 mod 256.
    for (int i = 0; i < 40; ++i) data.push_back((i * 37 + 11) % 256);
    data[0] = 0;  // a leading zero codeword must not shift the remainder
    for (int ecBytes : {7, 18, 30}) {
        SCOPED_TRACE(ecBytes);
        std::vector<int> block = data;
        block.resize(data.size() + ecBytes, 0);
        encoder.Encode(block, ecBytes);
        // Reference: data times x^ecBytes divided by the generator; the remainder is the EC block.
        const auto dividend = *TGenericGFPoly(Field(), data).MultiplyByMonomial(ecBytes, 1);
        const auto remainder = dividend.Divide(encoder.BuildGenerator(ecBytes))[1].GetCoefficients();
        // The remainder drops leading zero coefficients, so it is padded on the left back to
        // ecBytes.
        std::vector<int> expected(ecBytes - remainder.size(), 0);
        expected.insert(expected.end(), remainder.begin(), remainder.end());
        EXPECT_EQ(std::vector<int>(block.end() - ecBytes, block.end()), expected);
    }
}

TEST(ReedSolomon, NothingToDoLeavesTheArrayAlone) {
    TReedSolomonEncoder encoder(Field());
    std::vector<int> onlySlots = {9, 9, 9};
    // With as many EC slots as entries there is no data, and the array stays as it is; with 0 EC
    // slots it stays too.
    encoder.Encode(onlySlots, 3);
    EXPECT_EQ(onlySlots, Hex({9, 9, 9}));
    encoder.Encode(onlySlots, 0);
    EXPECT_EQ(onlySlots, Hex({9, 9, 9}));
}

} // namespace
} // namespace plenquor
