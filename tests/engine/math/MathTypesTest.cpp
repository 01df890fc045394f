/*
 * Checks that Vector3 is three packed floats without any padding.
 */
#include "engine/math/MathTypes.h"

#include <gtest/gtest.h>

TEST(MathTypes, VectorsAreThirtyTwoBitFloats) {
    static_assert(sizeof(engine::Vector3) == 3 * sizeof(float));
    EXPECT_EQ(engine::Vector3(1, 2, 3).y, 2.0f);
}
