/*
 * Checks how faces are gathered into vertex, colour and per-submesh index lists and turned into an
 * engine mesh. Tests that get a mesh back add a face's indices and corners, then call ToMesh. The
 * rebuild tests also call BuildInto, which lends the builder an existing mesh's arrays until
 * ToMesh ends the loan. The rest pin list growth, index order, texture corners and the colour made
 * from light levels.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "meshing/BuildUtils.h"
#include "meshing/MeshBuilder.h"
#include "MeshWorld.h"

namespace {
const engine::Vector3 kCorners[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
// AddCorners takes the normal already packed and stores the same word in each corner; it does not
// work the normal out from the quad.
const std::uint32_t kUpWord = engine::VertexPacking::Normal({0, 1, 0});
}  // namespace

// Asking for submesh 3 creates lists 0 to 3, so the count is 4. Submesh 1 then exists already, and
// asking for it adds nothing.
TEST(MeshBuilder, GrowsSubmeshListsOnDemandAndKeepsThem) {
    MeshBuilder mesh;
    MeshBuilder::Indices& third = mesh.GetIndices(3);
    EXPECT_EQ(mesh.indices.size(), 4u);
    EXPECT_EQ(&third, &mesh.indices[3]);
    mesh.GetIndices(1).push_back(7);
    EXPECT_EQ(mesh.indices.size(), 4u);
    EXPECT_EQ(mesh.GetIndices(1), MeshBuilder::Indices{7});
}

TEST(MeshBuilder, ClearKeepsTheSubmeshCountSoLaterChunksGetEmptySubmeshes) {
    MeshBuilder mesh;
    mesh.GetIndices(3).push_back(0);
    mesh.vertices.push_back({{0, 0, 0}, 0, {0, 0}});
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size(), 4u);
    for (const auto& list : mesh.indices) EXPECT_TRUE(list.empty());

    BuildUtils::AddFaceIndices(mesh.GetIndices(0), 0);
    mesh.AddCorners(kCorners, {0, 0, 0}, kUpWord, {0, 0, 1, 1});
    auto built = mesh.ToMesh(nullptr);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->subMeshCount(), 4);
    EXPECT_EQ(built->GetTriangles(0).size(), 6u);
    EXPECT_TRUE(built->GetTriangles(3).empty());
}

// Null comes back even when a mesh is passed in for reuse, so a caller must go by the returned
// pointer, not its own.
TEST(MeshBuilder, NoVerticesDropsTheMeshGiven) {
    MeshBuilder mesh;
    EXPECT_EQ(mesh.ToMesh(std::make_shared<engine::Mesh>()), nullptr);
}

TEST(MeshBuilder, ReusesTheMeshGivenAndCopiesEveryStream) {
    MeshBuilder mesh;
    BuildUtils::AddFaceIndices(mesh.GetIndices(0), 0);
    mesh.AddCorners(kCorners, {1, 0, 0}, kUpWord, {0, 0, 1, 1});
    BuildUtils::AddFaceColor(mesh, engine::VertexPacking::Light(0.5f, 1));
    auto given = std::make_shared<engine::Mesh>();
    given->SetVertices(std::vector<engine::Vector3>(3, engine::Vector3(9)));   // a float form, replaced
    auto built = mesh.ToMesh(given);
    EXPECT_EQ(built, given);
    EXPECT_TRUE(built->vertices().empty());
    EXPECT_EQ(built->packedVertices().front().Position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(built->packedColors().size(), 4u);
    EXPECT_TRUE(built->StreamsMatch());
    EXPECT_EQ(built->bounds().min, engine::Vector3(1, 0, 0));
    EXPECT_EQ(built->bounds().max, engine::Vector3(2, 1, 0));
}

// A rebuild into a mesh writes into the arrays that mesh already holds (none allocated, none
// copied), and the builder has its own back for the next chunk.
TEST(MeshBuilder, ARebuildFillsTheMeshsOwnArraysAndTheBuilderKeepsItsOwn) {
    MeshBuilder builder;
    BuildUtils::AddFaceIndices(builder.GetIndices(0), 0);
    builder.AddCorners(kCorners, {0, 0, 0}, kUpWord, {0, 0, 1, 1});
    BuildUtils::AddFaceColor(builder, 7);
    const auto mesh = builder.ToMesh(nullptr);
    ASSERT_TRUE(mesh);
    const engine::PackedVertex* meshArray = mesh->packedVertices().data();
    const std::uint64_t version = mesh->version();
    builder.Clear();
    builder.AddCorners(kCorners, {0, 0, 0}, kUpWord, {0, 0, 1, 1});   // a scratch build, in the builder's own
    const engine::PackedVertex* builderArray = builder.vertices.data();

    // From here the builder writes in the mesh's arrays and its own are set aside. Clear follows
    // this call so that it empties the arrays now in use.
    builder.BuildInto(*mesh);
    builder.Clear();
    BuildUtils::AddFaceIndices(builder.GetIndices(0), 0);
    // Four corners replace four, so the lent array has room. A bigger rebuild could reallocate it,
    // and the pointer checks would no longer hold.
    builder.AddCorners(kCorners, {5, 0, 0}, kUpWord, {0, 0, 1, 1});
    BuildUtils::AddFaceColor(builder, 9);
    EXPECT_EQ(builder.vertices.data(), meshArray);
    EXPECT_EQ(builder.ToMesh(mesh), mesh);

    EXPECT_EQ(mesh->packedVertices().data(), meshArray);
    EXPECT_EQ(mesh->packedVertices().front().Position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(mesh->packedColors().front(), 9u);
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->bounds().min.x, 5.0f);
    EXPECT_EQ(builder.vertices.data(), builderArray);
}

// A lent mesh whose chunk has nothing left to show gets no mesh back, and the builder is whole.
TEST(MeshBuilder, AnEmptyRebuildDropsTheMeshAndGivesTheArraysBack) {
    MeshBuilder builder;
    builder.AddCorners(kCorners, {0, 0, 0}, kUpWord, {0, 0, 1, 1});
    const engine::PackedVertex* builderArray = builder.vertices.data();
    auto mesh = std::make_shared<engine::Mesh>();
    builder.BuildInto(*mesh);
    builder.Clear();
    // With no vertices the result is null, but this call must still end the loan, or the builder
    // would keep the mesh's arrays.
    EXPECT_EQ(builder.ToMesh(mesh), nullptr);
    EXPECT_EQ(builder.vertices.data(), builderArray);
}

// With base 8, the corner pattern 2, 1, 0, 3, 2, 0 becomes 10, 9, 8, 11, 10, 8. AddIndices offsets
// a custom list the same way: 0 and 2 with base 5 append 5 and 7.
TEST(BuildUtils, QuadIndicesRunP2P1P0ThenP3P2P0) {
    MeshBuilder::Indices list;
    BuildUtils::AddFaceIndices(list, 8);
    EXPECT_EQ(list, (MeshBuilder::Indices{10, 9, 8, 11, 10, 8}));
    BuildUtils::AddIndices(list, std::vector<int>{0, 2}, 5);
    EXPECT_EQ(list.back(), 7);
}

TEST(MeshBuilder, TextureCornersStartAtTheRightBottomCorner) {
    MeshBuilder mesh;
    mesh.AddCorners(kCorners, {0, 0, 0}, kUpWord, {0.25f, 0.5f, 0.25f, 0.25f});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The rectangle is x, y, width, height: its right edge is 0.25 + 0.25 = 0.5 and its top 0.5 +
    // 0.25 = 0.75. Corner 0 has the quad's lowest x but takes the right edge.
    const engine::Vector2 expected[4] = {{0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.5f}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(c)].UV(), expected[c]);
        EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(c)].Position(), kCorners[c]);
        EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(c)].normal, kUpWord);
    }
}

// Levels are divided by 15, so block 7 and sun 4 give 7/15 in red, green and blue and 4/15 in
// alpha. Block level 0 still gives 1/15, not zero.
TEST(BuildUtils, ColourCarriesBlockLightInRgbAndSunLightInAlpha) {
    MeshWorld world;
    struct Case { int block, sun; engine::Color expected; };
    const Vector3i cell{3, 20, 3};
    for (auto [block, sun, expected] : {Case{15, 1, {1, 1, 1, 1.0f / 15}}, Case{0, 15, {1.0f / 15, 1.0f / 15, 1.0f / 15, 1}},
                                       Case{7, 4, {7.0f / 15, 7.0f / 15, 7.0f / 15, 4.0f / 15}}}) {
        SCOPED_TRACE(block);
        world.map.GetLightmap().SetLight(static_cast<uint8_t>(block), cell);
        // The cell is at y = 20, so a sun height of 0 lies below it for full sun and 100 lies
        // above it for the weaker levels.
        world.map.GetSunLightmap().SetSunHeight(sun == 15 ? 0 : 100, cell.x, cell.z);
        world.map.GetSunLightmap().SetLight(static_cast<uint8_t>(sun), cell);
        const engine::Color c = BuildUtils::GetBlockColor(world.map, cell);
        EXPECT_FLOAT_EQ(c.r, expected.r);
        EXPECT_FLOAT_EQ(c.g, expected.g);
        EXPECT_FLOAT_EQ(c.b, expected.b);
        EXPECT_FLOAT_EQ(c.a, expected.a);
    }
}
