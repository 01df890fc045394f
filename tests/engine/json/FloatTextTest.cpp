// The browser build writes the saved numbers without std::to_chars; its text must be the desktop's
// to the last character, or a world would read differently in one than in the other.
#include "engine/json/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace engine;
using namespace engine::float_text_detail;

namespace {

// The reference text. Given no format or precision, std::to_chars writes the shortest text that
// reads back to the same value. It adds no terminating zero, so the returned pointer marks the end
// of the string.
template <typename F>
std::string Standard(F value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

template <typename F>
std::string ByDigits(F value) {
    char buffer[64];
    const auto result = WriteShortestByDigits(buffer, buffer + sizeof buffer, value);
    // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning a string cannot do.
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

// Every power of two (where the gap below a value is half the gap above it) and its neighbours.
template <typename F, typename Bits>
void ExpectPowersOfTwoAlike(int exponentBits, int fractionBits) {
    // Exponent fields 0 and all ones are left out: they hold zero with the subnormals, and
    // infinity with the NaNs. For float, e runs from 1 to 254. The neighbour below the first power
    // is still the largest subnormal.
    for (Bits e = 1; e < (Bits{1} << exponentBits) - 1; ++e) {
        const Bits power = e << fractionBits;
        for (Bits bits : {power - 1, power, power + 1}) {
            const F value = std::bit_cast<F>(bits);
            ASSERT_EQ(ByDigits(value), Standard(value)) << "bits " << bits;
        }
    }
}

}  // namespace

TEST(FloatText, TheCasesTheSavesMeetAreWrittenAsToCharsWritesThem) {
    // The list takes in both zeros, the largest float, the smallest normal one, the smallest
    // subnormal (1e-45) and both infinities.
    for (float value : {0.0f, -0.0f, 1.0f, 3.0f, 0.1f, -12.5f, 0.3717f, 1e-7f, 123456789.0f, 1e20f,
                        3.4028235e38f, 1.17549435e-38f, 1e-45f, 65536.0f, 0.5f, 100.0f, 1234567.0f,
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(Standard(value));
        EXPECT_EQ(ByDigits(value), Standard(value));
    }
    for (double value : {0.1, 1.0 / 3.0, 1e300, 5e-324, 123456789012345678.0, 0.3717, -2.5e-10}) {
        SCOPED_TRACE(Standard(value));
        EXPECT_EQ(ByDigits(value), Standard(value));
    }
}

TEST(FloatText, EveryPowerOfTwoAndItsNeighboursAreWrittenAsToCharsWritesThem) {
    // The widths of the exponent and fraction fields of each type. They must match the type, or
    // the shifted bits would not be powers of two.
    ExpectPowersOfTwoAlike<float, std::uint32_t>(8, 23);
    ExpectPowersOfTwoAlike<double, std::uint64_t>(11, 52);
}

TEST(FloatText, RandomFloatsAndDoublesAreWrittenAsToCharsWritesThem) {
    // The seed is fixed, so a failing value turns up again on the next run.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        // Random bits rather than random numbers spread the samples over all exponents, from
        // subnormals to huge values. Some patterns are NaN and are skipped.
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(ByDigits(value), Standard(value)) << std::bit_cast<std::uint32_t>(value);
    }
    for (int i = 0; i < 50000; ++i) {
        const auto value = std::bit_cast<double>(random());
        if (std::isnan(value)) continue;
        ASSERT_EQ(ByDigits(value), Standard(value)) << std::bit_cast<std::uint64_t>(value);
    }
    // The range a world's seeds and positions live in, where most saved numbers are.
    std::uniform_real_distribution<float> near(-1000.0f, 1000.0f);
    for (int i = 0; i < 100000; ++i) {
        const float value = near(random);
        ASSERT_EQ(ByDigits(value), Standard(value));
    }
}

TEST(FloatText, ReadingBackGivesTheFloatFromChars) {
    for (const char* text : {"0.3717", "-12.5", "1e-07", "3.4028235e+38", "1e-45", "0", "123456790"}) {
        SCOPED_TRACE(text);
        const std::string s = text;
        // The two start from different values, so if neither reader stored a result the comparison
        // of bits would still fail.
        float standard = -1, byStrtof = -2;
        const auto a = std::from_chars(s.data(), s.data() + s.size(), standard);
        const auto b = ReadFloatByStrtof(s.data(), s.data() + s.size(), byStrtof);
        EXPECT_EQ(a.ec, b.ec);
        // Both readers must also stop at the same character, since a caller goes on reading from
        // there.
        EXPECT_EQ(a.ptr, b.ptr);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(standard), std::bit_cast<std::uint32_t>(byStrtof));
    }
    float untouched = 7;
    const std::string bad = "x1";
    // Text that does not start as a number gives an error and leaves the caller's variable as it
    // was, here 7.
    EXPECT_EQ(ReadFloatByStrtof(bad.data(), bad.data() + bad.size(), untouched).ec, std::errc::invalid_argument);
    EXPECT_EQ(untouched, 7);
}
