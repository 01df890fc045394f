/*
 * Checks the bookkeeping a mesh does when its data is replaced. One vertex list feeds the tests,
 * and each builds its own mesh, setting vertices before triangles since indices are judged against
 * them. Version counters are compared with earlier readings, not fixed numbers.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Mesh;
using engine::Vector3;

namespace {

// The last corner's z of 2 gives the bounds depth: their maximum (1, 1, 2) is no vertex, so it
// must be gathered axis by axis.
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

    // Setting the very same positions still counts as a geometry change.
    mesh.SetVertices(kQuad);
    EXPECT_GT(mesh.version(), geometry);
}

TEST(Mesh, RefusesTrianglesThatAreNotWholeOrNameMissingVertices) {
    struct Case { std::vector<int> triangles; bool kept; };
    // With four vertices the valid indices are 0 to 3, so 4 is the first one missing.
    for (const auto& [triangles, kept] : {Case{{0, 1, 2}, true}, Case{{0, 1}, false},
                                          Case{{0, 1, 4}, false}, Case{{0, -1, 2}, false}}) {
        SCOPED_TRACE(triangles.size());
        Mesh mesh;
        mesh.SetVertices(kQuad);
        mesh.SetTriangles(triangles, 1);
        // Filling slot 1 first also makes slot 0, and a refused list still leaves its slot, empty.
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
