/*
 * Checks the step between the face builders and a finished mesh: how vertices, indices, texture
 * corners and colours gather in a MeshBuilder and are handed over by ToMesh. Indices are kept in
 * one list per submesh, and the lists outlast Clear so that one builder can serve chunk after
 * chunk. The BuildUtils tests pin the corner order that triangles and texture points share.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "meshing/BuildUtils.h"
#include "meshing/MeshBuilder.h"
#include "MeshWorld.h"

TEST(MeshBuilder, GrowsSubmeshListsOnDemandAndKeepsThem) {
    MeshBuilder mesh;
    // Asking for list 3 creates lists 0 to 3, hence the size of 4.
    std::vector<int>& third = mesh.GetIndices(3);
    EXPECT_EQ(mesh.indices.size(), 4u);
    EXPECT_EQ(&third, &mesh.indices[3]);
    mesh.GetIndices(1).push_back(7);
    EXPECT_EQ(mesh.indices.size(), 4u);
    EXPECT_EQ(mesh.GetIndices(1), std::vector<int>{7});
}

TEST(MeshBuilder, ClearKeepsTheSubmeshCountSoLaterChunksGetEmptySubmeshes) {
    MeshBuilder mesh;
    mesh.GetIndices(3).push_back(0);
    mesh.vertices.push_back({0, 0, 0});
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size(), 4u);
    for (const auto& list : mesh.indices) EXPECT_TRUE(list.empty());

    BuildUtils::AddFaceIndices(mesh.GetIndices(0), 0);
    BuildUtils::AddVertices(mesh, std::vector<engine::Vector3>(4, engine::Vector3(0)), {0, 0, 0});
    auto built = mesh.ToMesh(nullptr);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->subMeshCount(), 4);
    EXPECT_EQ(built->GetTriangles(0).size(), 6u);
    EXPECT_TRUE(built->GetTriangles(3).empty());
}

TEST(MeshBuilder, NoVerticesDropsTheMeshGiven) {
    MeshBuilder mesh;
    // The result is null although a mesh was passed in, so a caller has to go by the returned
    // pointer.
    EXPECT_EQ(mesh.ToMesh(std::make_shared<engine::Mesh>()), nullptr);
}

TEST(MeshBuilder, ReusesTheMeshGivenAndCopiesEveryStream) {
    MeshBuilder mesh;
    BuildUtils::AddFaceIndices(mesh.GetIndices(0), 0);
    BuildUtils::AddVertices(mesh, std::vector<engine::Vector3>(4, engine::Vector3(1, 2, 3)), {1, 0, 0});
    mesh.normals.assign(4, {0, 1, 0});
    BuildUtils::AddFaceUV(mesh, {0, 0, 1, 1});
    BuildUtils::AddFaceColor(mesh, {0.5f, 0.5f, 0.5f, 1});
    auto given = std::make_shared<engine::Mesh>();
    auto built = mesh.ToMesh(given);
    EXPECT_EQ(built, given);
    // The offset is added to each corner: (1, 2, 3) + (1, 0, 0).
    EXPECT_EQ(built->vertices().front(), engine::Vector3(2, 2, 3));
    EXPECT_EQ(built->colors().size(), 4u);
    EXPECT_TRUE(built->StreamsMatch());
}

TEST(BuildUtils, QuadIndicesRunP2P1P0ThenP3P2P0) {
    std::vector<int> list;
    BuildUtils::AddFaceIndices(list, 8);
    EXPECT_EQ(list, (std::vector<int>{10, 9, 8, 11, 10, 8}));
    // Entries are shifted by the base, so 2 becomes 2 + 5 = 7.
    BuildUtils::AddIndices(list, std::vector<int>{0, 2}, 5);
    EXPECT_EQ(list.back(), 7);
}

TEST(BuildUtils, TextureCornersStartAtTheRightBottomCorner) {
    MeshBuilder mesh;
    BuildUtils::AddFaceUV(mesh, {0.25f, 0.5f, 0.25f, 0.25f});
    EXPECT_EQ(mesh.uv, (std::vector<engine::Vector2>{{0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.5f}}));
}

TEST(BuildUtils, ColourCarriesBlockLightInRgbAndSunLightInAlpha) {
    MeshWorld world;
    struct Case { int block, sun; engine::Color expected; };
    const Vector3i cell{3, 20, 3};
    // A stored block level of 0 still comes out as 1 / 15, not as black.
    for (auto [block, sun, expected] : {Case{15, 1, {1, 1, 1, 1.0f / 15}}, Case{0, 15, {1.0f / 15, 1.0f / 15, 1.0f / 15, 1}},
                                       Case{7, 4, {7.0f / 15, 7.0f / 15, 7.0f / 15, 4.0f / 15}}}) {
        SCOPED_TRACE(block);
        world.map.GetLightmap().SetLight(static_cast<uint8_t>(block), cell);
        // Height 0 lies below the cell at y 20 and goes with full sun. Height 100 lies above it,
        // so alpha shows the stored levels 1 and 4.
        world.map.GetSunLightmap().SetSunHeight(sun == 15 ? 0 : 100, cell.x, cell.z);
        world.map.GetSunLightmap().SetLight(static_cast<uint8_t>(sun), cell);
        const engine::Color c = BuildUtils::GetBlockColor(world.map, cell);
        EXPECT_FLOAT_EQ(c.r, expected.r);
        EXPECT_FLOAT_EQ(c.g, expected.g);
        EXPECT_FLOAT_EQ(c.b, expected.b);
        EXPECT_FLOAT_EQ(c.a, expected.a);
    }
}
