/*
 * Checks the bookkeeping a Mesh does on the CPU, with no GL context: its version counters, its
 * refusal of bad triangles, its bounds, and the match between vertex and colour streams in float
 * and packed form. Each test fills a fresh Mesh from the same four corners, so none depends on
 * another having run.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Mesh;
using engine::Vector3;

namespace {

// Four corners make 0 to 3 the valid indices; the last one's z of 2 gives the bounds a depth to
// find.
const std::vector<Vector3> kQuad = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 2}};

}  // namespace

TEST(Mesh, ColourOnlyChangeLeavesTheGeometryVersion) {
    Mesh mesh;
    mesh.SetVertices(kQuad);
    mesh.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    const auto geometry = mesh.version();
    const auto colours = mesh.colorVersion();

    mesh.SetColors(std::vector<Color>(4, Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(mesh.version(), geometry);
    EXPECT_GT(mesh.colorVersion(), colours);

    // The same positions again still raise the version: it counts the call, not a difference in
    // the data.
    mesh.SetVertices(kQuad);
    EXPECT_GT(mesh.version(), geometry);
}

TEST(Mesh, RefusesTrianglesThatAreNotWholeOrNameMissingVertices) {
    struct Case { std::vector<int> triangles; bool kept; };
    // Index 4 is the first past the four vertices; two indices are no whole triangle.
    for (const auto& [triangles, kept] : {Case{{0, 1, 2}, true}, Case{{0, 1}, false},
                                          Case{{0, 1, 4}, false}, Case{{0, -1, 2}, false}}) {
        SCOPED_TRACE(triangles.size());
        Mesh mesh;
        mesh.SetVertices(kQuad);
        mesh.SetTriangles(triangles, 1);
        // Filling submesh 1 of an empty mesh makes submesh 0 as well, and a refused list still
        // leaves its submesh there, empty.
        EXPECT_EQ(mesh.subMeshCount(), 2);
        EXPECT_EQ(mesh.GetTriangles(1).size(), kept ? triangles.size() : 0u);
    }
}

TEST(Mesh, BoundsFollowTheVerticesAndClearEmptiesEverything) {
    Mesh mesh;
    mesh.SetVertices(kQuad);
    mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
    EXPECT_EQ(mesh.bounds().min, Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max, Vector3(1, 1, 2));

    mesh.Clear();
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(mesh.subMeshCount(), 0);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
}

TEST(Mesh, StreamsMatchOnlyWithOneEntryPerVertexOrNone) {
    Mesh mesh;
    mesh.SetVertices(kQuad);
    EXPECT_TRUE(mesh.StreamsMatch());
    mesh.SetColors(std::vector<Color>(3));
    EXPECT_FALSE(mesh.StreamsMatch());
    mesh.SetColors(std::vector<Color>(4));
    EXPECT_TRUE(mesh.StreamsMatch());
}

// A chunk's mesh comes packed: it counts its packed vertices, checks its colour words against them,
// and setting the float form afterwards replaces the packed one.
TEST(Mesh, APackedMeshCountsItsPackedVerticesAndEitherFormReplacesTheOther) {
    Mesh mesh;
    Mesh::Streams out = mesh.Refill();
    for (Vector3 p : kQuad) out.vertices.push_back({{p.x, p.y, p.z}, 0, {0, 0}});
    out.colors.assign(3, 0xffffffffu);
    out.submeshes.assign(1, {0, 1, 2});
    // Empty bounds go in here, so the maximum checked further down can only come from
    // RecalculateBounds reading the packed positions.
    mesh.Refilled({});
    EXPECT_TRUE(mesh.packed());
    EXPECT_EQ(mesh.vertexCount(), 4u);
    EXPECT_FALSE(mesh.StreamsMatch());   // three colours for four vertices
    mesh.SetPackedColors(std::vector<std::uint32_t>(4, 0x11223344u));
    EXPECT_TRUE(mesh.StreamsMatch());
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().max, Vector3(1, 1, 2));
    mesh.SetColors(std::vector<Color>(4, Color{0, 1, 0, 1}));   // float colours of packed vertices are packed
    // Channels of 0 and 1 become bytes 0x00 and 0xff, so green with full alpha packs to
    // 0xff00ff00.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.packedColors().begin(), mesh.packedColors().end()),
              std::vector<std::uint32_t>(4, 0xff00ff00u));

    mesh.SetVertices(kQuad);
    EXPECT_FALSE(mesh.packed());
    EXPECT_EQ(mesh.vertexCount(), 4u);
    EXPECT_TRUE(mesh.packedColors().empty());
}
