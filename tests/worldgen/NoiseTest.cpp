/*
 * Checks the 2D and 3D noise functions, the windows that hold their values for a stretch of
 * terrain, and the seeds they start from. A window samples the noise at lattice points four cells
 * apart and interpolates between them; the last two tests rebuild that by hand and compare bits.
 * The fixture stores fixed seeds before a test makes its noise, since loading a seed that is not
 * stored draws one and stores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "worldgen/GradientNoise2D.h"
#include "worldgen/NoiseArray2D.h"
#include "worldgen/NoiseArray3D.h"
#include "state/WorldSave.h"
#include "worldgen/PerlinNoise2D.h"
#include "worldgen/PerlinNoise3D.h"
#include "WorldBlocks.h"

namespace {

class NoiseTest : public ::testing::Test {
protected:
    // SetUp runs after the prefs member is constructed, so the fixed seeds go into the scoped
    // store and each test starts from the same ones.
    void SetUp() override {
        engine::Random::Seed(99);
        FixSeeds(*prefs);
    }
    engine::ScopedCurrentPrefs prefs;
};

}  // namespace

TEST_F(NoiseTest, FractalNoiseWithoutOctavesIsZeroAndWithOneIsTheBaseNoise) {
    PerlinNoise2D noise(0.1f, WorldSave::LoadOrCreateSeed2D());
    noise.SetOctaves(0);
    EXPECT_EQ(noise.Noise(3, 4), 0.0f);
    noise.SetOctaves(1);
    // The seed vector (12.5, -33.25) is added after scaling, so cell (10, 20) at scale 0.1 is read
    // at about (13.5, -31.25).
    EXPECT_EQ(noise.Noise(10, 20), GradientNoise2D::Noise(10 * 0.1f + 12.5f, 20 * 0.1f - 33.25f));
    noise.SetOctaves(2);
    noise.SetPersistence(0.25f);
    const float u = 10 * 0.1f + 12.5f, v = 20 * 0.1f - 33.25f;
    // The second octave doubles the whole coordinate, offset included, and is weighted by the
    // persistence. The sum is not divided by the weights, so it is not held to 0..1.
    EXPECT_FLOAT_EQ(noise.Noise(10, 20), GradientNoise2D::Noise(u, v) + 0.25f * GradientNoise2D::Noise(2 * u, 2 * v));
}

TEST(GradientNoise2D, StaysWithinZeroToOneAroundOneHalf) {
    double sum = 0;
    float low = 1, high = 0;
    for (int i = 0; i < 4000; ++i) {
        const float n = GradientNoise2D::Noise(i * 0.37f - 500.0f, i * 0.11f + 80.0f);
        low = std::min(low, n);
        high = std::max(high, n);
        sum += n;
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // Without this a constant 0.5 would pass the other checks.
    EXPECT_GT(high - low, 0.5f);
    EXPECT_NEAR(sum / 4000, 0.5, 0.05);
    EXPECT_EQ(GradientNoise2D::Noise(7, -3), 0.5f);   // lattice points
}

TEST_F(NoiseTest, AllGradientsAreTheSameUnitVector) {
    PerlinNoise3D noise(1.0f, WorldSave::LoadOrCreateSeed3D());
    for (const auto& g : noise.gradients) EXPECT_EQ(g, noise.gradients[0]);
    EXPECT_NEAR(glm::length(noise.gradients[0]), 1.0f, 1e-5f);
    // The seed 0.3717 fixes the z part at 1 - 0.7434 = 0.2566, and the one vector derived from it
    // fills the whole table.
    EXPECT_FLOAT_EQ(noise.gradients[0].z, 1.0f - 2.0f * 0.3717f);
}

TEST(PerlinNoise3D, PermutationHoldsEveryByteOnce) {
    std::vector<int> seen(256, 0);
    for (int v : PerlinNoise3D::perm) ++seen[static_cast<std::size_t>(v)];
    // There are 256 slots, so 256 ones mean that no byte is missing or doubled.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 256);
    EXPECT_EQ(PerlinNoise3D::perm[0], 225);
    EXPECT_EQ(PerlinNoise3D::perm[255], 52);
    // Indexes wrap to 0..255: 272 becomes 16 and -1 becomes 255, where a plain % would give -1.
    EXPECT_EQ(PerlinNoise3D::Permutate(256 + 16), 5);
    EXPECT_EQ(PerlinNoise3D::Permutate(-1), 52);
}

TEST_F(NoiseTest, NoiseIsOneHalfAtLatticePointsPeriodicAndBounded) {
    PerlinNoise3D noise(0.5f, WorldSave::LoadOrCreateSeed3D());
    EXPECT_EQ(noise.Noise(2, 4, -6), 0.5f);   // scaled: (1, 2, -3)
    // PerlinNoise is the raw value around 0; Noise moves it to centre on 0.5.
    EXPECT_EQ(noise.PerlinNoise(3, -1, 7), 0.0f);
    for (int i = 0; i < 500; ++i) {
        const float x = i * 0.137f, y = i * 0.071f - 3, z = 10 - i * 0.093f;
        const float n = noise.PerlinNoise(x, y, z);
        // Since the gradients are equal, shifting by whole cells lands on the same value; the
        // tolerance is for rounding in the shifted coordinates.
        EXPECT_NEAR(n, noise.PerlinNoise(x + 1, y + 2, z - 3), 1e-4f);
        EXPECT_LE(std::abs(n), 0.17f);
    }
}

TEST_F(NoiseTest, WindowsReadOneCellAheadAndAgreeWhereTheyOverlap) {
    NoiseArray2D a(0.02f, WorldSave::LoadOrCreateSeed2D()), b(0.02f, WorldSave::LoadOrCreateSeed2D());
    a.GenerateNoise(0, 0);
    b.GenerateNoise(16, 0);
    // The window made at 0 holds 18 x 18 cells and answers for -1 to 16, so reading x returns the
    // noise of x + 1.
    EXPECT_EQ(a.GetNoise(-1, -1), a.map[0][0]);
    EXPECT_EQ(a.GetNoise(16, 16), a.map[17][17]);
    EXPECT_EQ(a.GetNoise(-1, -1), a.noise.Noise(0, 0));   // the lattice corner at the offset
    EXPECT_FLOAT_EQ(a.GetNoise(1, -1), (a.noise.Noise(0, 0) + a.noise.Noise(4, 0)) / 2);
    // The window at 16 starts at x = 15, so 15 and 16 are the columns both hold; they agree
    // because 16 is a multiple of the lattice step.
    for (int y = -1; y <= 16; ++y) {
        EXPECT_EQ(a.GetNoise(15, y), b.GetNoise(15, y)) << y;
        EXPECT_EQ(a.GetNoise(16, y), b.GetNoise(16, y)) << y;
    }
    EXPECT_EQ(a.GetNoise(17, 0), 0.0f);   // outside: no answer, no stray read
    EXPECT_EQ(a.GetNoise(0, -2), 0.0f);
}

TEST_F(NoiseTest, The3DWindowReadsOneCellAheadAndInterpolatesBetweenLatticePoints) {
    NoiseArray3D w(1.0f / 30.0f, WorldSave::LoadOrCreateSeed3D());
    w.GenerateNoise(16, 32, -16);
    EXPECT_EQ(w.GetNoise(15, 31, -17), w.noise.Noise(16, 32, -16));
    EXPECT_EQ(w.GetNoise({19, 31, -17}), w.noise.Noise(20, 32, -16));
    // x = 17 reads position 18, halfway between the lattice points 16 and 20.
    EXPECT_FLOAT_EQ(w.GetNoise(17, 31, -17), (w.noise.Noise(16, 32, -16) + w.noise.Noise(20, 32, -16)) / 2);
    EXPECT_EQ(w.GetNoise(32, 48, 0), w.map.back());
    EXPECT_EQ(w.GetNoise(33, 40, -10), 0.0f);
    NoiseArray3D other(1.0f / 30.0f, WorldSave::LoadOrCreateSeed3D());
    other.GenerateNoise(32, 32, -16);
    EXPECT_EQ(w.GetNoise(31, 40, -10), other.GetNoise(31, 40, -10));
}

TEST(NoiseSeeds, AreDrawnOnlyWhenBothHalvesAreZeroAndThenStored) {
    struct Case { float first1, first2; bool drawn; };
    // A zero in one half is still a valid stored seed; only both halves at zero count as no seed.
    // That case leaves the preferences unset.
    for (auto [first1, first2, drawn] : {Case{0, 0, true}, Case{0, 5, false}, Case{-3.5f, 0, false}, Case{7, 8, false}}) {
        SCOPED_TRACE(first2);
        engine::ScopedCurrentPrefs prefs;
        if (first1 != 0 || first2 != 0) {
            prefs->SetFloat("First1", first1);
            prefs->SetFloat("First2", first2);
        }
        PerlinNoise2D noise(1.0f, WorldSave::LoadOrCreateSeed2D());
        if (drawn) {
            EXPECT_TRUE(noise.rand_vect2.x != 0 || noise.rand_vect2.y != 0);
            EXPECT_LE(std::abs(noise.rand_vect2.x), 100.0f);
            EXPECT_EQ(prefs->GetFloat("First1"), noise.rand_vect2.x);
            EXPECT_EQ(prefs->GetFloat("First2"), noise.rand_vect2.y);
        } else {
            EXPECT_EQ(noise.rand_vect2, engine::Vector2(first1, first2));
        }
        EXPECT_EQ(noise.offset, noise.rand_vect2);
        PerlinNoise2D again(1.0f, WorldSave::LoadOrCreateSeed2D());   // every later noise of the world uses the stored seed
        EXPECT_EQ(again.rand_vect2, noise.rand_vect2);
    }
}

TEST(NoiseSeeds, The3DSeedIsDrawnOnceAndKept) {
    engine::ScopedCurrentPrefs prefs;
    PerlinNoise3D first(1.0f, WorldSave::LoadOrCreateSeed3D());
    EXPECT_GE(first.rand_coef, 0.0f);
    EXPECT_LE(first.rand_coef, 1.0f);
    EXPECT_EQ(prefs->GetFloat("First"), first.rand_coef);
    PerlinNoise3D second(1.0f, WorldSave::LoadOrCreateSeed3D());
    EXPECT_EQ(second.rand_coef, first.rand_coef);
    // The store is read afresh on each load, so a changed preference takes effect at once.
    prefs->SetFloat("First", 0.25f);
    EXPECT_EQ(PerlinNoise3D(1.0f, WorldSave::LoadOrCreateSeed3D()).rand_coef, 0.25f);
}

// The 3D window takes each lattice sample once and shares it between the cubes around it; every
// cell must still hold, to the bit, what the window gave when each cube took its own eight corner
// samples: the terrain's materials and caves depend on it. Several windows, negative ones too, and
// both the materials' field and the islands'.
TEST_F(NoiseTest, A3DWindowHoldsExactlyThePerCubeInterpolationOfTheNoise) {
    // The form p + (q - p) * t matters: (1 - t) * p + t * q is equal in algebra but can round
    // differently, and the comparison below is by bits.
    auto lerp = [](float p, float q, float t) { t = t < 0 ? 0 : t > 1 ? 1 : t; return p + (q - p) * t; };
    for (float scale : {1.0f / 30.0f, 0.025f}) {
        NoiseArray3D window(scale, WorldSave::LoadOrCreateSeed3D());
        for (Vector3i origin : {Vector3i(0, 0, 0), Vector3i(16, 48, -32), Vector3i(-160, 16, 224), Vector3i(-17, 3, -5)}) {
            SCOPED_TRACE(testing::Message() << scale << " at " << origin.x << " " << origin.y << " " << origin.z);
            window.GenerateNoise(origin);
            const PerlinNoise3D& noise = window.noise;
            int mismatches = 0;
            for (int i = 0; i < NoiseArray3D::SIZE; ++i)
                for (int j = 0; j < NoiseArray3D::SIZE; ++j)
                    for (int k = 0; k < NoiseArray3D::SIZE; ++k) {
                        constexpr int s = NoiseArray3D::step;
                        // Lattice points are counted from the window's origin, not from world
                        // zero, which the origin (-17, 3, -5) brings out. For i = 6 the cube runs
                        // from 4 to 8 and ti is 0.5.
                        const Vector3i a = origin + Vector3i(i / s * s, j / s * s, k / s * s);
                        const Vector3i b = a + Vector3i(s, s, s);
                        auto n = [&](int x, int y, int z) {
                            return noise.Noise(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                        };
                        const float ti = static_cast<float>(i % s) / s, tj = static_cast<float>(j % s) / s,
                                    tk = static_cast<float>(k % s) / s;
                        // Interpolation goes along x, then y, then z; another order could change
                        // the last bits.
                        const float near = lerp(lerp(n(a.x, a.y, a.z), n(b.x, a.y, a.z), ti),
                                                lerp(n(a.x, b.y, a.z), n(b.x, b.y, a.z), ti), tj);
                        const float far = lerp(lerp(n(a.x, a.y, b.z), n(b.x, a.y, b.z), ti),
                                               lerp(n(a.x, b.y, b.z), n(b.x, b.y, b.z), ti), tj);
                        const float expected = lerp(near, far, tk);
                        const float got = window.GetNoise(origin.x + i - 1, origin.y + j - 1, origin.z + k - 1);
                        // memcmp is stricter than ==, telling 0.0 from -0.0. Counting gives one
                        // failure per window instead of up to 5832 (18 cubed).
                        mismatches += std::memcmp(&expected, &got, sizeof got) != 0;
                    }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// The same for the 2D height windows, each of the two fractal settings the terrain uses.
TEST_F(NoiseTest, A2DWindowHoldsExactlyThePerSquareInterpolationOfTheNoise) {
    auto lerp = [](float p, float q, float t) { t = t < 0 ? 0 : t > 1 ? 1 : t; return p + (q - p) * t; };
    for (int octaves : {1, 5}) {
        NoiseArray2D window(octaves == 1 ? 0.02f : 1.0f / 140.0f, WorldSave::LoadOrCreateSeed2D());
        window.SetOctaves(octaves).SetPersistence(0.5f);
        for (Vector2i origin : {Vector2i(0, 0), Vector2i(-48, 16), Vector2i(320, -208)}) {
            SCOPED_TRACE(testing::Message() << octaves << " octaves at " << origin.x << " " << origin.y);
            window.GenerateNoise(origin);
            int mismatches = 0;
            for (int i = 0; i < NoiseArray2D::SIZE; ++i)
                for (int j = 0; j < NoiseArray2D::SIZE; ++j) {
                    constexpr int s = NoiseArray2D::step;
                    // Cells at i = 16 and 17 fall in the square from 16 to 20, so the window needs
                    // noise from past its last cell.
                    const Vector2i a = origin + Vector2i(i / s * s, j / s * s);
                    const Vector2i b = a + Vector2i(s, s);
                    auto n = [&](int x, int y) { return window.noise.Noise(static_cast<float>(x), static_cast<float>(y)); };
                    const float ti = static_cast<float>(i % s) / s, tj = static_cast<float>(j % s) / s;
                    const float expected = lerp(lerp(n(a.x, a.y), n(b.x, a.y), ti), lerp(n(a.x, b.y), n(b.x, b.y), ti), tj);
                    const float got = window.GetNoise(origin.x + i - 1, origin.y + j - 1);
                    mismatches += std::memcmp(&expected, &got, sizeof got) != 0;
                }
            EXPECT_EQ(mismatches, 0);
        }
    }
}
