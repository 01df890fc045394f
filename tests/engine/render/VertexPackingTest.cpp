// The packed words a mesh goes to the GPU in: the rounding and clamping of each value, and the
// whole-stream forms (vector code where the processor has it) word for word the same as one at a
// time, over lengths that leave a tail.
#include "engine/render/VertexPacking.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Counts bytes from the low end of the word, so `at` runs from 0 to 3: Byte(0xAABBCCDD, 1) is
// 0xCC.
std::uint32_t Byte(std::uint32_t word, int at) { return (word >> (8 * at)) & 0xff; }

}  // namespace

TEST(VertexPacking, ColourChannelsRoundToTheNearestByteAndClamp) {
    struct Case { float value; std::uint32_t byte; };
    // Channels scale by 255: 0.5 gives 127.5 and rounds up to 128, while 0.499 gives 127.2 and
    // stays at 127. NaN of either sign must end as 0.
    for (auto [value, byte] : {Case{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.499f, 127}, {1.0f / 255.0f, 1},
                               {-0.3f, 0}, {7.0f, 255}, {kNaN, 0}, {-kNaN, 0},
                               {std::numeric_limits<float>::infinity(), 255}, {-0.0f, 0}}) {
        SCOPED_TRACE(value);
        // The other three channels stay fixed and differ from each other (63.75 rounds to 64,
        // 191.25 to 191), so a swapped channel order shows, as does an out-of-range first value
        // spilling into its neighbours.
        const std::uint32_t word = VertexPacking::Color({value, 0.25f, 0.75f, 1.0f});
        EXPECT_EQ(Byte(word, 0), byte);
        EXPECT_EQ(Byte(word, 1), 64u);
        EXPECT_EQ(Byte(word, 2), 191u);
        EXPECT_EQ(Byte(word, 3), 255u);
    }
}

TEST(VertexPacking, NormalCoordinatesRoundToTheNearestSignedByteAndClamp) {
    struct Case { float value; std::int8_t byte; };
    // Coordinates scale by 127, and halves round away from zero: 63.5 becomes 64 and -63.5 becomes
    // -64. The low limit is -127, not -128, which keeps the range symmetric. NaN lands on that low
    // limit here, where a colour channel gives 0.
    for (auto [value, byte] : {Case{0.0f, 0}, {1.0f, 127}, {-1.0f, -127}, {0.5f, 64}, {-0.5f, -64},
                               {0.7071f, 90}, {-2.0f, -127}, {3.0f, 127}, {kNaN, -127}}) {
        SCOPED_TRACE(value);
        const std::uint32_t word = VertexPacking::Normal({value, -value, 0.0f});
        EXPECT_EQ(static_cast<std::int8_t>(Byte(word, 0)), byte);
        EXPECT_EQ(Byte(word, 2), 0u);
        EXPECT_EQ(Byte(word, 3), 0u);
    }
}

TEST(VertexPacking, WholeStreamsGiveTheWordsOfOneAtATime) {
    const float awkward[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 0.2f, 0.998f, 1.5f, -0.01f, kNaN, 1.0f / 3.0f, 0.0039f};
    auto value = [&](std::size_t i) { return awkward[i % std::size(awkward)]; };
    // Counted in groups of four, 1 and 3 never fill a group, 5 and 17 leave one element over, 4
    // and 64 leave none, and 0 must write nothing.
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 17u, 64u}) {
        SCOPED_TRACE(count);
        std::vector<Color> colors;
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uv;
        for (std::size_t i = 0; i < count; ++i) {
            colors.push_back({value(i), value(i + 1), value(i + 5), value(i + 7)});
            positions.push_back({static_cast<float>(i), -2.5f, 1e6f});
            normals.push_back({value(i + 2), value(i + 3), value(i + 4)});
            uv.push_back({static_cast<float>(i) * 0.5f, 0.25f});
        }
        // The extra last word is a sentinel: it must still hold its pattern after the call.
        std::vector<std::uint32_t> words(count + 1, 0xdeadbeef);
        VertexPacking::Colors(colors, words.data());
        std::vector<PackedVertex> vertices(count + 1), plain(count + 1);
        VertexPacking::Vertices(positions, normals, uv, vertices.data());
        // Empty normals and uv are allowed: every vertex then gets the up normal and zero uv.
        VertexPacking::Vertices(positions, {}, {}, plain.data());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(words[i], VertexPacking::Color(colors[i])) << i;
            EXPECT_EQ(vertices[i].normal, VertexPacking::Normal(normals[i])) << i;
            EXPECT_EQ(vertices[i].position[0], positions[i].x);
            EXPECT_EQ(vertices[i].uv[0], uv[i].x);
            EXPECT_EQ(plain[i].normal, VertexPacking::Normal({0, 1, 0})) << "no normals: up";
            EXPECT_EQ(plain[i].uv[1], 0.0f);
        }
        EXPECT_EQ(words[count], 0xdeadbeefu) << "nothing written past the end";
    }
}

// The box of packed vertices, over even and odd counts, extremes on any vertex, the first or the last.
TEST(VertexPacking, TheBoxOfPackedVerticesHoldsEveryPositionAndNoMore) {
    EXPECT_EQ(VertexPacking::BoundsOf({}).max, Vector3(0));
    for (std::size_t count : {1u, 2u, 5u, 8u}) {
        for (std::size_t extreme = 0; extreme < count; ++extreme) {
            SCOPED_TRACE(testing::Message() << count << " vertices, extremes on " << extreme);
            // The normal word directly follows the three position floats, so a four-float load
            // picks it up; its NaN must not reach the box.
            std::vector<PackedVertex> vertices(count, PackedVertex{{1, 2, 3}, 0xffffffffu, {0, 0}});   // a NaN normal word
            vertices[extreme].position[0] = -4;
            vertices[extreme].position[2] = 9;
            // The y extreme sits on the mirrored vertex: with 5 vertices and extreme 1 it is
            // vertex 3, with extreme 2 the same one.
            vertices[count - 1 - extreme].position[1] = 7;
            const Bounds box = VertexPacking::BoundsOf(vertices);
            // With 2 vertices and extreme 0 they are (-4, 2, 9) and (1, 7, 3), giving the box (-4,
            // 2, 3) to (1, 7, 9). A single vertex is both corners, (-4, 7, 9).
            const bool others = count > 1;   // then some vertex keeps each coordinate of (1, 2, 3)
            EXPECT_EQ(box.min, Vector3(-4, others ? 2 : 7, others ? 3 : 9));
            EXPECT_EQ(box.max, Vector3(others ? 1 : -4, 7, 9));
        }
    }
}
