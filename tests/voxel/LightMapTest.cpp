/*
 * Checks the block light map and the sunlight map, which adds a sun height per column. Where
 * nothing is stored both read 1, and SetMaxLight writes just when the new value is brighter,
 * reporting whether it did. In the sunlight map a cell at or above its column's height reads 15,
 * whatever is stored there.
 */
#include <gtest/gtest.h>

#include "voxel/LightMap.h"
#include "voxel/SunLightMap.h"

TEST(LightMap, FreshMapReadsOneEverywhere) {
    const LightMap lights;
    for (Vector3i p : {Vector3i{0, 0, 0}, Vector3i{-20, 3, 7}, Vector3i{0, -1, 0}}) EXPECT_EQ(lights.GetLight(p), 1);
}

TEST(LightMap, SetMaxLightOnlyRaises) {
    LightMap lights;
    const Vector3i p{-3, 4, 17};
    EXPECT_TRUE(lights.SetMaxLight(5, p));
    EXPECT_EQ(lights.GetLight(p), 5);
    EXPECT_FALSE(lights.SetMaxLight(5, p));
    EXPECT_FALSE(lights.SetMaxLight(3, p));
    EXPECT_EQ(lights.GetLight(p), 5);
    EXPECT_TRUE(lights.SetMaxLight(1, {0, 0, 0}));   // the stored 0 is below 1
    EXPECT_FALSE(lights.SetMaxLight(1, {0, 0, 0}));
    lights.SetLight(2, p);                           // SetLight lowers too
    EXPECT_EQ(lights.GetLight(p), 2);
}

TEST(SunLightMap, FullLightAtAndAboveTheSunHeight) {
    SunLightMap sun;
    sun.SetSunHeight(10, 4, 7);
    EXPECT_EQ(sun.GetSunHeight(4, 7), 10);
    EXPECT_EQ(sun.GetLight({4, 10, 7}), 15);
    EXPECT_EQ(sun.GetLight({4, 200, 7}), 15);
    EXPECT_EQ(sun.GetLight({4, 9, 7}), 1);
    sun.SetLight(6, {4, 9, 7});
    EXPECT_EQ(sun.GetLight({4, 9, 7}), 6);
    // The cell already reads 15 from the sun, so 12 is refused and not stored. Once the height
    // rises to 20 the cell is shaded and the same call succeeds.
    EXPECT_FALSE(sun.SetMaxLight(12, {4, 10, 7}));
    sun.SetSunHeight(20, 4, 7);
    EXPECT_EQ(sun.GetLight({4, 10, 7}), 1);   // nothing was stored there by SetMaxLight
    EXPECT_TRUE(sun.SetMaxLight(12, {4, 10, 7}));
    EXPECT_EQ(sun.GetLight({4, 10, 7}), 12);
}

// No height was set for this column. The world form of IsSunLight compares y with the height 0 it
// reads, whereas GetLight and the chunk form treat the column as shaded.
TEST(SunLightMap, ColumnWithoutARayChunkIsShadedButReadsHeightZero) {
    SunLightMap sun;
    EXPECT_EQ(sun.GetSunHeight(40, -40), 0);
    EXPECT_TRUE(sun.IsSunLight(40, 0, -40));
    EXPECT_TRUE(sun.IsSunLight(40, 90, -40));
    EXPECT_EQ(sun.GetLight({40, 90, -40}), 1);
    EXPECT_TRUE(sun.SetMaxLight(7, {40, 90, -40}));
    EXPECT_EQ(sun.GetLight({40, 90, -40}), 7);
    // The same cell by chunk and local position: x = 2 * 16 + 8 = 40, y = 5 * 16 + 10 = 90, z = -3
    // * 16 + 8 = -40.
    EXPECT_FALSE(sun.IsSunLight(Vector3i{2, 5, -3}, Vector3i{8, 10, 8}, 90));
}

TEST(SunLightMap, StoredLightIsUnseenWhileTheCellIsInTheSun) {
    SunLightMap sun;
    sun.SetSunHeight(30, 0, 0);
    sun.SetLight(9, {0, 12, 0});
    // Lowering the height hides the stored 9 without erasing it, so raising it again brings the
    // value back.
    sun.SetSunHeight(5, 0, 0);
    EXPECT_EQ(sun.GetLight({0, 12, 0}), 15);
    sun.SetSunHeight(30, 0, 0);
    EXPECT_EQ(sun.GetLight({0, 12, 0}), 9);
}

TEST(SunLightMap, HeightIsCutTo16Bits) {
    SunLightMap sun;
    // 65548 keeps its low 16 bits, which are 12. The stored value is signed, so -3 survives.
    sun.SetSunHeight(65536 + 12, -1, -1);
    EXPECT_EQ(sun.GetSunHeight(-1, -1), 12);
    sun.SetSunHeight(-3, -1, -1);
    EXPECT_EQ(sun.GetSunHeight(-1, -1), -3);
}

TEST(SunLightMap, InternalFormsAddressByChunkAndLocalPosition) {
    SunLightMap sun;
    sun.SetSunHeight(40, -1, 17);   // chunk column (-1, 1), local (15, 1)
    // The last argument is the world height: 2 * 16 + 8 = 40 is in the sun, and 39 is the first
    // shaded cell below.
    EXPECT_TRUE(sun.IsSunLight(Vector3i{-1, 2, 1}, Vector3i{15, 8, 1}, 40));
    EXPECT_FALSE(sun.IsSunLight(Vector3i{-1, 2, 1}, Vector3i{15, 7, 1}, 39));
    sun.SetLight(8, Vector3i{-1, 2, 1}, Vector3i{15, 7, 1});
    EXPECT_EQ(sun.GetLight({-1, 39, 17}), 8);
    EXPECT_EQ(sun.GetLight(Vector3i{-1, 2, 1}, Vector3i{15, 7, 1}, 39), 8);
}
