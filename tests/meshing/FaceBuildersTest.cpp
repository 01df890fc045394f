#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "engine/render/Mesh.h"
#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/CactusBuilder.h"
#include "meshing/ChunkBuilder.h"
#include "meshing/CrossBuilder.h"
#include "meshing/CubeBuilder.h"
#include "meshing/FluidBuilder.h"
#include "meshing/SmoothLight.h"
#include "MeshWorld.h"

namespace {

// How many quads of the last build belong to `cell` (chunk-local) and face along `normal`.
int Faces(Vector3i cell, engine::Vector3 normal) {
    const MeshBuilder& m = ChunkBuilder::meshData;
    int found = 0;
    for (std::size_t q = 0; q + 3 < m.vertices.size(); q += 4) {
        if (m.vertices[q].normal != engine::VertexPacking::Normal(normal)) continue;
        const engine::Vector3 centre = (m.vertices[q].Position() + m.vertices[q + 1].Position() +
                                        m.vertices[q + 2].Position() + m.vertices[q + 3].Position()) * 0.25f;
        const engine::Vector3 inside = centre - normal * 0.25f;
        if (std::lround(inside.x) == cell.x && std::lround(inside.y) == cell.y && std::lround(inside.z) == cell.z) ++found;
    }
    return found;
}

const engine::Vector3 kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0};

std::vector<int> Ints(const MeshBuilder::Indices& list) { return {list.begin(), list.end()}; }

// The way a packed vertex faces, back among the six cube faces.
CubeFace FaceOf(const engine::PackedVertex& v) {
    for (std::size_t f = 0; f < CubeBuilder::normalWords.size(); ++f)
        if (CubeBuilder::normalWords[f] == v.normal) return static_cast<CubeFace>(f);
    ADD_FAILURE() << "a normal of no cube face";
    return CubeFace::Top;
}

}  // namespace

// A cube's face hides behind an opaque cube only: so leaves show their face to an opaque
// neighbour's side, while their own face pressed against it (never seen) is left out.
TEST(FaceBuilders, HideFacesOnlyWhereTheShapesRulesSay) {
    // The flags stand for the right face of a and the left face of b, where the two touch. They
    // can differ: leaves beside stone lose their own face, while the stone keeps its face because
    // leaves are not opaque.
    struct Case { const char* a; const char* b; bool aFaceShows, bFaceShows; };
    for (auto [a, b, aShows, bShows] : {Case{"Stone", "Stone", false, false}, Case{"Leaves", "Stone", false, true},
                                        Case{"Glass", "Glass", true, true}, Case{"Stone", "Water", true, false},
                                        Case{"Water", "Water", false, false}, Case{"Stone", "Flower", true, true},
                                        Case{"Water", "Cactus", false, true}}) {
        SCOPED_TRACE(std::string(a) + " beside " + b);
        MeshWorld world;
        world.Put({20, 20, 20}, a);   // chunk (1, 1, 1), local (4, 4, 4)
        world.Put({21, 20, 20}, b);
        ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
        EXPECT_EQ(Faces({4, 4, 4}, kRight), aShows ? 1 : 0);
        // A flower is two crossed quads rather than six sides, so its flag in the table is not
        // compared.
        if (std::string(b) != "Flower") {
            EXPECT_EQ(Faces({5, 4, 4}, kLeft), bShows ? 1 : 0);
        }
    }
}

TEST(FaceBuilders, CactusTopAndBottomHideOnlyAgainstOpaqueCubesAndCacti) {
    // Glass fills its cell as stone does but can be seen through, so the cactus bottom must stay
    // drawn above it, as it must above water.
    struct Case { const char* below; bool bottomShows; };
    for (auto [below, bottomShows] : {Case{"Cactus", false}, Case{"Stone", false}, Case{"Glass", true}, Case{"Water", true}}) {
        SCOPED_TRACE(below);
        MeshWorld world;
        world.Put({20, 21, 20}, "Cactus");
        world.Put({20, 20, 20}, below);
        ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
        EXPECT_EQ(Faces({4, 5, 4}, kDown), bottomShows ? 1 : 0);
        EXPECT_EQ(Faces({4, 5, 4}, kRight), 1);   // sides always
        EXPECT_EQ(Faces({4, 5, 4}, kUp), 1);
    }
}

TEST(FaceBuilders, StackedCactiShowAllSidesButNotTheTouchingEnds) {
    MeshWorld world;
    world.Put({20, 20, 20}, "Cactus");
    world.Put({20, 21, 20}, "Cactus");
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    EXPECT_EQ(Faces({4, 4, 4}, kUp), 0);
    EXPECT_EQ(Faces({4, 5, 4}, kDown), 0);
    // Each cactus keeps four sides, and the pair has one bottom and one top between them: 4 + 4 +
    // 2 = 10 quads, or 40 vertices.
    EXPECT_EQ(ChunkBuilder::meshData.vertices.size(), 4u * (4 + 4 + 2));
}

TEST(FaceBuilders, TheBottomWorldLayerIsNeverMeshed) {
    MeshWorld world;
    world.Put({3, 0, 3}, "Stone");
    EXPECT_EQ(ChunkBuilder::BuildChunk(std::make_shared<engine::Mesh>(), world.ChunkAt({0, 0, 0})), nullptr);
    world.Put({3, 1, 3}, "Stone");
    auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({0, 0, 0}));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 5u * 4);   // its bottom face lies on the unmeshed stone
}

TEST(FaceBuilders, CullsAcrossChunkBordersButDrawsTowardMissingChunks) {
    MeshWorld world;
    world.Put({31, 20, 20}, "Stone");   // chunk (1, 1, 1), local x 15
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    EXPECT_EQ(Faces({15, 4, 4}, kRight), 1);
    world.Put({32, 20, 20}, "Stone");   // makes chunk (2, 1, 1)
    // The earlier result does not follow the map, so the chunk is built again. World x 32 is local
    // 0 of the next chunk, and its stone now hides the face of local 15.
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    EXPECT_EQ(Faces({15, 4, 4}, kRight), 0);
}

TEST(FaceBuilders, FrontFaceCornersIndicesAndTextureFollowTheTables) {
    MeshWorld world;
    world.Put({17, 17, 17}, "Stone");   // alone: six faces, Front first
    auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({1, 1, 1}));
    ASSERT_TRUE(mesh);
    const auto& v = mesh->packedVertices();
    ASSERT_EQ(v.size(), 24u);
    EXPECT_EQ(v[0].Position(), engine::Vector3(0.5f, 0.5f, 1.5f));   // (-0.5, -0.5, 0.5) + local (1, 1, 1)
    EXPECT_EQ(v[2].Position(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(v[0].normal, engine::VertexPacking::Normal({0, 0, 1}));
    EXPECT_EQ(v[0].UV(), engine::Vector2(0.5f, 0.5f));
    // Front's quad went into the +z group and Back's into -z, each as (p2, p1, p0) (p3, p2, p0).
    const auto& grouped = ChunkBuilder::meshData.grouped[0];
    EXPECT_EQ(Ints(grouped[static_cast<std::size_t>(engine::Facing::PlusZ)]), (std::vector<int>{2, 1, 0, 3, 2, 0}));
    EXPECT_EQ(Ints(grouped[static_cast<std::size_t>(engine::Facing::MinusZ)]), (std::vector<int>{6, 5, 4, 7, 6, 4}));
    EXPECT_EQ(v[20].Position(), engine::Vector3(0.5f, 0.5f, 0.5f));   // Bottom p0 = (-0.5, -0.5, -0.5) + local
    // The mesh has the same triangles, grouped by the way they face: the Front face (+z) after +x.
    const auto& tris = mesh->GetTriangles(0);
    ASSERT_TRUE(mesh->Facings(0));
    EXPECT_EQ(*mesh->Facings(0), (engine::FacingCounts{6, 6, 6, 0, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(tris.begin() + 6, tris.begin() + 12), (std::vector<int>{2, 1, 0, 3, 2, 0}));
}

// Every triangle of a chunk's mesh lies in the group of the way it faces, and none is lost.
TEST(FaceBuilders, AChunksTrianglesAreGroupedByTheWayTheyFace) {
    MeshWorld world;
    for (Vector3i cell : {Vector3i{17, 17, 17}, Vector3i{18, 17, 17}, Vector3i{17, 18, 17}, Vector3i{20, 17, 20}})
        world.Put(cell, "Stone");
    auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({1, 1, 1}));
    ASSERT_TRUE(mesh && mesh->Facings(0));
    const auto& tris = mesh->GetTriangles(0);
    const auto& v = mesh->packedVertices();
    std::vector<int> sortedBuilt = ChunkBuilder::meshData.BuiltTriangles(0), sortedMesh = tris;
    std::sort(sortedBuilt.begin(), sortedBuilt.end());
    std::sort(sortedMesh.begin(), sortedMesh.end());
    EXPECT_EQ(sortedMesh, sortedBuilt);
    int at = 0;
    for (int g = 0; g < engine::kFacings; ++g) {
        for (int end = at + (*mesh->Facings(0))[static_cast<std::size_t>(g)]; at < end; at += 3) {
            const auto corner = [&](int i) { return v[static_cast<std::size_t>(tris[static_cast<std::size_t>(at + i)])].Position(); };
            EXPECT_EQ(static_cast<int>(engine::FacingOf(corner(0), corner(1), corner(2))), g);
        }
    }
    EXPECT_EQ(at, static_cast<int>(tris.size()));
}

// Only a face between two cubes of foliage (inside a canopy) is near detail, in the near group of
// the way it faces; a leaf's face toward glass, air, a plant or water, glass between glass, and an
// opaque cube's face toward leaves stay in the facing groups drawn at any distance.
TEST(FaceBuilders, OnlyFacesBetweenTwoCubesOfFoliageAreNearDetail) {
    struct Case { const char* a; const char* b; bool nearDetail; };
    for (auto [a, b, nearDetail] : {Case{"Leaves", "Leaves", true}, Case{"Glass", "Leaves", false},
                                    Case{"Glass", "Glass", false}, Case{"Leaves", "Flower", false},
                                    Case{"Stone", "Leaves", false}, Case{"Leaves", "Water", false}}) {
        SCOPED_TRACE(std::string(a) + " beside " + b);
        MeshWorld world;
        world.Put({20, 20, 20}, a);
        world.Put({21, 20, 20}, b);
        auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({1, 1, 1}));
        ASSERT_TRUE(mesh);
        const int submesh = world.blockSet.GetBlock(a)->GetAtlasID();
        ASSERT_TRUE(mesh->Facings(submesh));
        const engine::FacingCounts& counts = *mesh->Facings(submesh);
        const auto plusX = static_cast<std::size_t>(engine::Facing::PlusX);
        EXPECT_EQ(counts[engine::kNearDetail + plusX], nearDetail ? 6 : 0);   // a's face toward b
        int near = 0;
        for (int g = engine::kNearDetail; g < engine::kGroups; ++g) near += counts[static_cast<std::size_t>(g)];
        EXPECT_EQ(near, nearDetail ? 12 : 0);   // and b's face toward a, when b shares the atlas
    }
}

TEST(FaceBuilders, TurningACubeChangesItsTexturesNotItsGeometry) {
    MeshWorld world;
    auto& stone = static_cast<Cube&>(*world.blockSet.GetBlock("Stone"));
    stone.forward = {0, 0, 0.5f, 0.5f};
    stone.right = {0.5f, 0, 0.5f, 0.5f};
    BlockData turned = world.Data("Stone");
    turned.SetDirection(BlockDirection::X_PLUS);
    world.map.SetBlock(turned, {17, 17, 17});
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    EXPECT_EQ(ChunkBuilder::meshData.vertices[0].Position(), engine::Vector3(0.5f, 0.5f, 1.5f));
    const TextureRect expected = stone.GetFace(CubeFace::Front, BlockDirection::X_PLUS);
    EXPECT_EQ(ChunkBuilder::meshData.vertices[0].UV(), engine::Vector2(expected.x + expected.width, expected.y));
}

TEST(SmoothLight, CornerBetweenTwoOpaqueCellsAveragesThreeSamplesElseFour) {
    MeshWorld world;
    const Vector3i pos{5, 5, 5};
    world.Put(pos, "Stone");
    // Top corner p0 = (0.5, 0.5, -0.5): looks into (5, 6, 5), beside it (6, 6, 5) and (5, 6, 4).
    world.map.GetLightmap().SetLight(15, {5, 6, 5});
    world.map.GetLightmap().SetLight(15, {6, 6, 4});   // the diagonal
    world.Put({6, 6, 5}, "Stone");
    world.Put({5, 6, 4}, "Stone");
    MeshBuilder mesh;
    CubeBuilder::BuildFaceLight(CubeFace::Top, BuildContext{world.map, mesh}, pos);
    EXPECT_EQ(mesh.colors[0], engine::VertexPacking::Light((15 + 1 + 1) / 3.0f / 15.0f, 1.0f / 15.0f));

    world.map.SetBlock(BlockData{}, {5, 6, 4});
    mesh.Clear();
    CubeBuilder::BuildFaceLight(CubeFace::Top, BuildContext{world.map, mesh}, pos);
    EXPECT_EQ(mesh.colors[0] & 0xff, engine::VertexPacking::UnitByte((15 + 1 + 1 + 15) / 4.0f / 15.0f));
}

// A corner's colour is the mean of the samples' colours, each sample's light already divided by
// 15, summed in the order P1, P2, P3 (P4): the same float the renderer always got, to the last bit,
// and so the same byte once packed, alone or in a whole chunk build.
TEST(SmoothLight, CornerColourIsTheMeanOfTheSampleColoursToTheLastBit) {
    struct Case { int p1, p2, p3, p4; bool sidesOpaque; };
    for (auto [p1, p2, p3, p4, sidesOpaque] : {Case{1, 1, 1, 2, false}, Case{1, 1, 1, 3, false}, Case{15, 7, 4, 9, false},
                                               Case{1, 2, 2, 15, true}, Case{1, 7, 9, 15, true}, Case{13, 7, 1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << p1 << " " << p2 << " " << p3 << " " << p4);
        MeshWorld world;
        const Vector3i pos{5, 5, 5};
        world.Put(pos, "Stone");
        // Top corner p0 = (0.5, 0.5, -0.5): P1 (5, 6, 5), P2 (6, 6, 5), P3 (5, 6, 4), P4 (6, 6, 4).
        if (sidesOpaque) {
            world.Put({6, 6, 5}, "Stone");
            world.Put({5, 6, 4}, "Stone");
        }
        const Vector3i cells[] = {{5, 6, 5}, {6, 6, 5}, {5, 6, 4}, {6, 6, 4}};
        const int levels[] = {p1, p2, p3, p4};
        for (int i = 0; i < 4; ++i) world.map.GetLightmap().SetLight(static_cast<uint8_t>(levels[i]), cells[i]);
        auto c = [](int level) { return static_cast<float>(level) / 15.0f; };
        const float expected = sidesOpaque ? (c(p1) + c(p2) + c(p3)) / 3.0f : (c(p1) + c(p2) + c(p3) + c(p4)) / 4.0f;
        const engine::Color corner = SmoothLight::GetVertexColor(world.map, pos, CubeBuilder::vertices[static_cast<std::size_t>(CubeFace::Top)][0],
                                                                 CubeFace::Top);
        EXPECT_EQ(corner.r, expected);
        EXPECT_EQ(corner.b, expected);
        const std::uint32_t byte = engine::VertexPacking::UnitByte(expected);
        MeshBuilder mesh;
        CubeBuilder::BuildFaceLight(CubeFace::Top, BuildContext{world.map, mesh}, pos);
        EXPECT_EQ(mesh.colors[0] & 0xffffff, byte * 0x010101u);
        ChunkBuilder::Build(world.ChunkAt({0, 0, 0}), false);   // the same through a whole chunk build
        const MeshBuilder& built = ChunkBuilder::meshData;
        int seen = 0;
        for (std::size_t v = 0; v < built.vertices.size(); ++v) {
            if (built.vertices[v].Position() != engine::Vector3(5.5f, 5.5f, 4.5f) || FaceOf(built.vertices[v]) != CubeFace::Top)
                continue;
            EXPECT_EQ(built.colors[v] & 0xff, byte);
            ++seen;
        }
        EXPECT_EQ(seen, 1);
    }
}

TEST(FaceBuilders, APlantIsTwoDoubleSidedQuadsLitFlatByItsOwnCell) {
    MeshWorld world;
    world.Put({20, 20, 20}, "Flower");
    world.map.GetLightmap().SetLight(9, {20, 20, 20});
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    const MeshBuilder& m = ChunkBuilder::meshData;
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices[1].size(), 24u);
    ASSERT_EQ(m.colors.size(), 8u);
    for (const auto& c : m.colors) EXPECT_EQ(c, engine::VertexPacking::Color(BuildUtils::GetBlockColor(world.map, 20, 20, 20)));
    EXPECT_EQ(m.colors[0] & 0xff, engine::VertexPacking::UnitByte(9.0f / 15.0f));
}

TEST(FaceBuilders, LightOnlyPassGivesOneColourPerVertexOfTheFullBuild) {
    MeshWorld world;
    for (int x = 16; x < 24; ++x) world.Put({x, 20, 20 + x % 3}, x % 2 ? "Stone" : "Glass");
    world.Put({20, 21, 20}, "Cactus");
    world.Put({21, 21, 21}, "Water");
    world.Put({22, 22, 21}, "Flower");
    world.map.GetLightmap().SetLight(12, {20, 22, 20});
    auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({1, 1, 1}));
    ASSERT_TRUE(mesh);
    const std::uint64_t geometry = ChunkBuilder::meshData.geometry;
    const auto full = mesh->packedColors();
    const std::uint64_t version = mesh->version();

    EXPECT_TRUE(ChunkBuilder::BuildChunkLighting(*mesh, world.ChunkAt({1, 1, 1}), geometry));
    EXPECT_EQ(mesh->packedColors(), full);
    EXPECT_EQ(mesh->version(), version);   // colours only: no geometry upload
}

TEST(FaceBuilders, LightOnlyPassRefusesColoursForChangedBlocks) {
    MeshWorld world;
    world.Put({20, 20, 20}, "Stone");
    world.Put({22, 20, 20}, "Stone");
    auto mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({1, 1, 1}));
    const std::uint64_t geometry = ChunkBuilder::meshData.geometry;
    const auto colours = mesh->packedColors();
    // Moved without a rebuild request: as many faces as before, but on other vertices.
    world.map.SetBlock(BlockData{}, {22, 20, 20});
    world.Put({20, 20, 23}, "Stone");
    world.map.GetLightmap().SetLight(15, {20, 21, 23});
    EXPECT_FALSE(ChunkBuilder::BuildChunkLighting(*mesh, world.ChunkAt({1, 1, 1}), geometry));
    EXPECT_EQ(mesh->packedColors(), colours);
}

TEST(SmoothLight, ABuildGetsTheSameColoursAsSingleCorners) {
    MeshWorld world;
    for (int i = 0; i < 300; ++i) {
        const Vector3i pos(16 + (i * 7) % 16, 16 + (i * 11) % 16, 16 + (i * 13) % 16);
        world.Put(pos, i % 3 ? "Stone" : "Glass");
        world.map.GetLightmap().SetLight(static_cast<uint8_t>(i % 16), pos + Vector3i(0, 1, 0));
    }
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    const MeshBuilder built = ChunkBuilder::meshData;
    const Vector3i origin(16, 16, 16);
    for (std::size_t q = 0; q < built.vertices.size(); q += 4) {
        const CubeFace face = FaceOf(built.vertices[q]);
        const engine::Vector3 corner = CubeBuilder::vertices[static_cast<std::size_t>(face)][0];
        const engine::Vector3 cell = built.vertices[q].Position() - corner;
        const Vector3i pos = origin + Vector3i(std::lround(cell.x), std::lround(cell.y), std::lround(cell.z));
        EXPECT_EQ(built.colors[q], engine::VertexPacking::Color(SmoothLight::GetVertexColor(world.map, pos, corner, face))) << pos;
    }
}

// The corner samples of a chunk's border cells lie in the six neighbouring chunks, and sun light
// depends on each column's sun height: a whole build must still give every corner exactly what
// that corner alone reads from the map.
TEST(SmoothLight, EveryCornerOfABuildMatchesItsOwnMapSamplesAcrossChunkBorders) {
    MeshWorld world;
    unsigned state = 12345;
    auto next = [&state](unsigned n) { state = state * 1103515245u + 12345u; return (state >> 16) % n; };
    for (int x = 15; x <= 32; ++x)
        for (int z = 15; z <= 32; ++z) {
            world.map.GetSunLightmap().SetSunHeight(16 + static_cast<int>(next(20)), x, z);
            for (int y = 15; y <= 32; ++y) {
                const unsigned pick = next(6);
                if (pick < 3) world.Put({x, y, z}, pick == 0 ? "Glass" : "Stone");
                world.map.GetLightmap().SetLight(static_cast<uint8_t>(next(16)), {x, y, z});
                world.map.GetSunLightmap().SetLight(static_cast<uint8_t>(next(16)), {x, y, z});
            }
        }
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    const MeshBuilder built = ChunkBuilder::meshData;
    ASSERT_GT(built.vertices.size(), 1000u);
    const Vector3i origin(16, 16, 16);
    for (std::size_t q = 0; q < built.vertices.size(); q += 4) {
        const CubeFace face = FaceOf(built.vertices[q]);
        const auto& corners = CubeBuilder::vertices[static_cast<std::size_t>(face)];
        const engine::Vector3 cell = built.vertices[q].Position() - corners[0];
        const Vector3i pos = origin + Vector3i(std::lround(cell.x), std::lround(cell.y), std::lround(cell.z));
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(built.colors[q + c], engine::VertexPacking::Color(SmoothLight::GetVertexColor(world.map, pos, corners[c], face)))
                << pos;
    }
}

// Each shape goes to its own face builder: a lone block in the open shows the geometry of its shape
// alone (a cube and a fluid six quads, a cactus six with its sides set in, a cross two crossed
// quads), and the light-only pass gives the colours of the same vertices.
TEST(ChunkBuilder, HandsEachBlockToTheFaceBuilderOfItsShape) {
    struct Case { const char* name; std::size_t vertices; float sideX; };
    for (auto [name, vertices, sideX] : {Case{"Stone", 24, 0.5f}, Case{"Water", 24, 0.5f},
                                         Case{"Cactus", 24, CactusBuilder::IN}, Case{"Flower", 8, -1.0f}}) {
        SCOPED_TRACE(name);
        MeshWorld world;
        world.Put({20, 20, 20}, name);
        ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
        ASSERT_EQ(ChunkBuilder::meshData.vertices.size(), vertices);
        ASSERT_EQ(ChunkBuilder::meshData.colors.size(), vertices);
        if (sideX > 0) {   // where the face looking along +x stands
            const MeshBuilder& m = ChunkBuilder::meshData;
            for (std::size_t v = 0; v < m.vertices.size(); ++v)
                if (m.vertices[v].normal == engine::VertexPacking::Normal(kRight)) {
                    EXPECT_FLOAT_EQ(m.vertices[v].position[0] - 4.0f, sideX);
                }
        }
        const auto colours = ChunkBuilder::meshData.colors;
        ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), true);
        EXPECT_TRUE(ChunkBuilder::meshData.vertices.empty());
        EXPECT_EQ(ChunkBuilder::meshData.colors, colours);
    }
}

// The window a build copies (ChunkWindow.h) keeps only what the face rules ask of a neighbour: in a
// jumble of every shape, inside the chunk and in its six neighbours, each cell still shows exactly
// the faces its shape's rule gives against the neighbour's own block.
TEST(ChunkBuilder, AWholeBuildShowsTheFacesEachShapesRuleGivesAgainstTheMap) {
    MeshWorld world;
    const char* names[] = {"Stone", "Glass", "Leaves", "Water", "Cactus", "Flower"};
    unsigned state = 777;
    auto next = [&state](unsigned n) { state = state * 1103515245u + 12345u; return (state >> 16) % n; };
    for (int x = 15; x <= 32; ++x)
        for (int y = 15; y <= 32; ++y)
            for (int z = 15; z <= 32; ++z)
                if (const unsigned pick = next(10); pick < 6) world.Put({x, y, z}, names[pick]);
    ChunkBuilder::Build(world.ChunkAt({1, 1, 1}), false);
    const Map& map = world.map;
    for (int x = 16; x < 32; ++x)
        for (int y = 16; y < 32; ++y)
            for (int z = 16; z < 32; ++z) {
                const Block* block = map.GetBlock(x, y, z).GetBlock();
                // Air has no faces, and a cross has no six sides to compare.
                if (!block || block->GetShape() == BlockShape::Cross) continue;
                for (std::size_t i = 0; i < CubeBuilder::faces.size(); ++i) {
                    const CubeFace face = CubeBuilder::faces[i];
                    // The neighbour is read from the map itself and not from the build's copy, so
                    // anything lost in the copy shows up as a wrong count. directions runs in step
                    // with faces, while normals below is indexed by the face's own value.
                    const BlockData near = map.GetBlock(Vector3i(x, y, z) + CubeBuilder::directions[i]);
                    // The cactus rule takes the face as well, since its sides show whatever stands
                    // beside them while its ends can be hidden.
                    const bool shows = block->GetShape() == BlockShape::Cube     ? CubeBuilder::IsFaceVisible(near)
                                       : block->GetShape() == BlockShape::Fluid  ? FluidBuilder::IsFaceVisible(near)
                                                                                 : CactusBuilder::IsFaceVisible(face, near);
                    const engine::Vector3 normal = CubeBuilder::normals[static_cast<std::size_t>(face)][0];
                    SCOPED_TRACE(testing::Message() << block->GetName() << " at " << x << " " << y << " " << z
                                                    << " face " << static_cast<int>(face));
                    EXPECT_EQ(Faces({x - 16, y - 16, z - 16}, normal), shows ? 1 : 0);
                }
            }
}
