/*
 * Checks which tile each shape shows on each face and whether the shape is solid. For a cube, the
 * world face is first turned by the block's facing into one of the block's own faces, and that
 * face selects the tile. A cactus chooses between two tiles by face alone, while the cross and the
 * fluid have a single tile.
 */
#include <gtest/gtest.h>

#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

namespace {
const char* Name(CubeFace face) {
    // The order must match the numeric values of CubeFace, which index this table. There is no
    // range check, so callers must pass one of the six faces.
    static const char* names[] = {"Front", "Back", "Right", "Left", "Top", "Bottom"};
    return names[static_cast<int>(face)];
}
}  // namespace

TEST(Cube, TransformFaceTurnsTheSidesWithTheFacing) {
    using F = CubeFace;
    using D = BlockDirection;
    // One row per world face, followed by the block's own face expected there for each facing. A
    // block facing X_PLUS shows its Front on the world's Right and its Left on the world's Front.
    // Top and Bottom stay the same for every facing.
    struct Case { F world; F zPlus, xPlus, zMinus, xMinus; };
    for (auto [world, zPlus, xPlus, zMinus, xMinus] :
         {Case{F::Front, F::Front, F::Left, F::Back, F::Right}, {F::Back, F::Back, F::Right, F::Front, F::Left},
          {F::Right, F::Right, F::Front, F::Left, F::Back}, {F::Left, F::Left, F::Back, F::Right, F::Front},
          {F::Top, F::Top, F::Top, F::Top, F::Top}, {F::Bottom, F::Bottom, F::Bottom, F::Bottom, F::Bottom}}) {
        SCOPED_TRACE(Name(world));
        EXPECT_EQ(Cube::TransformFace(world, D::Z_PLUS), zPlus);
        EXPECT_EQ(Cube::TransformFace(world, D::X_PLUS), xPlus);
        EXPECT_EQ(Cube::TransformFace(world, D::Z_MINUS), zMinus);
        EXPECT_EQ(Cube::TransformFace(world, D::X_MINUS), xMinus);
    }
}

TEST(Cube, GetFaceShowsTheFrontTileWhereTheBlockFaces) {
    Cube cube("Furnace");
    // Each tile gets a different x offset, so a mix-up between faces makes the comparison fail.
    cube.forward = {0.0f, 0, 1, 1};
    cube.back = {0.1f, 0, 1, 1};
    cube.right = {0.2f, 0, 1, 1};
    cube.left = {0.3f, 0, 1, 1};
    cube.up = {0.4f, 0, 1, 1};
    cube.down = {0.5f, 0, 1, 1};
    // Right under X_PLUS turns into Front, which picks the forward tile.
    EXPECT_EQ(cube.GetFace(CubeFace::Right, BlockDirection::X_PLUS), cube.forward);
    EXPECT_EQ(cube.GetFace(CubeFace::Back, BlockDirection::Z_MINUS), cube.forward);
    EXPECT_EQ(cube.GetFace(CubeFace::Front, BlockDirection::Z_PLUS), cube.forward);
    EXPECT_EQ(cube.GetFace(CubeFace::Top, BlockDirection::X_MINUS), cube.up);
    EXPECT_EQ(cube.GetFace(CubeFace::Bottom, BlockDirection::X_PLUS), cube.down);
    EXPECT_EQ(cube.GetFace(CubeFace::Left, BlockDirection::Z_PLUS), cube.left);
    EXPECT_EQ(cube.GetPreviewFace(), cube.forward);
}

TEST(Cactus, TopAndBottomUseTheSliceAndTheSidesTheSide) {
    Cactus cactus("Cactus");
    cactus.side = {0.25f, 0, 0.25f, 0.25f};
    cactus.slice = {0.5f, 0, 0.25f, 0.25f};
    struct Case { CubeFace face; bool slice; };
    for (auto [face, slice] : {Case{CubeFace::Top, true}, {CubeFace::Bottom, true}, {CubeFace::Front, false},
                               {CubeFace::Back, false}, {CubeFace::Right, false}, {CubeFace::Left, false}}) {
        SCOPED_TRACE(Name(face));
        EXPECT_EQ(cactus.GetFace(face), slice ? cactus.slice : cactus.side);
    }
    // 6 is one past the last face. It must give an empty rectangle instead of falling back to the
    // side or the slice.
    EXPECT_EQ(cactus.GetFace(static_cast<CubeFace>(6)), TextureRect());
    EXPECT_EQ(cactus.GetPreviewFace(), cactus.side);
}

// The preview of a cross or a fluid is its single tile. Cubes and cacti are solid, while crosses
// and fluids are not.
TEST(Shapes, PreviewTilesAndSolidity) {
    Cross flower("Flower");
    flower.SetFace({0.5f, 0.25f, 0.25f, 0.25f});
    EXPECT_EQ(flower.GetFace(), TextureRect(0.5f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(flower.GetPreviewFace(), flower.GetFace());
    Fluid water("Water");
    water.face = {0, 0.75f, 0.25f, 0.25f};
    EXPECT_EQ(water.GetPreviewFace(), water.face);
    EXPECT_TRUE(Cube("Stone").IsSolid());
    EXPECT_FALSE(flower.IsSolid());
    EXPECT_TRUE(Cactus("Cactus").IsSolid());
    EXPECT_FALSE(water.IsSolid());
}
