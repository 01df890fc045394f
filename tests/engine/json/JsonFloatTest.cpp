/*
 * Sends floats through ToJson and FromJson inside a record with one field, and checks both the
 * text written and the bits read back. FormatJsonNumber is also called directly, to check how
 * doubles are written.
 */
#include "engine/core/Debug.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

struct Sample {
    float value = 0.0f;
    JSON_RECORD(Sample, value)
};

std::string Written(float value) {
    std::string text = engine::ToJson(Sample{value});
    // The opening {"value": is 9 characters and the closing brace is 1, hence size minus 10. For
    // {"value":3.0} the size is 13, which leaves the 3 characters 3.0. Renaming the field of
    // Sample changes these numbers.
    return text.substr(9, text.size() - 10);   // inside {"value":...}
}

TEST(JsonFloat, WrittenAsTheShortestTextThatReadsBackWithAPointOrExponent) {
    struct Case { float value; const char* text; };
    for (auto [value, text] : {Case{3.0f, "3.0"}, {52.5f, "52.5"}, {0.1f, "0.1"},
                               {-7.25f, "-7.25"}, {0.0f, "0.0"}, {-0.0f, "-0.0"},
                               {100.0f, "100.0"}, {1.0f / 3.0f, "0.33333334"},
                               {16777216.0f, "16777216.0"}, {123456.79f, "123456.79"},
                               {1e20f, "1e+20"}, {1e-7f, "1e-07"},
                               {FLT_MAX, "3.4028235e+38"}, {FLT_TRUE_MIN, "1e-45"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Written(value), text);
        auto back = engine::FromJson<Sample>(engine::ToJson(Sample{value}));
        ASSERT_TRUE(back);
        // Bits are compared because -0.0 == 0.0 holds, so a lost sign would pass a plain
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->value), std::bit_cast<std::uint32_t>(value));
    }
}

TEST(JsonFloat, EveryFloatReadsBackToTheSameBits) {
    // A stride through all finite floats, both signs, subnormals included.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        // The counter has 64 bits so that it can pass 0xFFFFFFFF and end the loop; one of 32 bits
        // would wrap round for ever. The odd stride varies the low fraction bits too.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        auto back = engine::FromJson<Sample>(engine::ToJson(Sample{value}));
        ASSERT_TRUE(back) << bits;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->value), bits) << Written(value);
    }
}

TEST(JsonFloat, LongDecimalTextRoundsOnceToTheNearestFloat) {
    // Written by a serializer that prints the double of the float.
    auto back = engine::FromJson<Sample>(R"({"value":0.10000000149011612})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, 0.1f);
}

TEST(JsonFloat, NumbersThatAreNoFloatKeepTheDoubleForm) {
    EXPECT_EQ(engine::FormatJsonNumber(0.1), "0.1");
    // This double is 0.10000000149011612, exactly the value of a float, so it gets the short text
    // of that float. The double 1.0 / 3.0 below is no float and keeps its 16 digits.
    EXPECT_EQ(engine::FormatJsonNumber(static_cast<double>(0.1f)), "0.1");
    EXPECT_EQ(engine::FormatJsonNumber(1.0 / 3.0), "0.3333333333333333");
}

TEST(JsonFloat, InfinityAndNotANumberHaveNoJsonFormAndAreWrittenAsNull) {
    EXPECT_EQ(Written(INFINITY), "null");
    EXPECT_EQ(Written(NAN), "null");
    // Capturing starts after the two writes above, so the logged line must come from the round
    // trip below. The null is refused as a float: the whole record fails, rather than reading as
    // zero.
    engine::Debug::Capture log;
    EXPECT_EQ(engine::FromJson<Sample>(engine::ToJson(Sample{NAN})), std::nullopt);
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
