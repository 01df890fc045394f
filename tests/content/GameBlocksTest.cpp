/*
 * Checks the game's blocks together with the tile atlases painted for them: names, shapes, light,
 * texture rectangles, pixel colours and transparency, and the materials the atlases are drawn
 * with. The fixture fills a block set from the content and activates it, and tests then look
 * blocks up by name. To judge a picture, a block's texture rectangle is turned back into the 16 x
 * 16 pixels it covers in its atlas, and the tests count alpha values or average colours over them.
 * The last two tests build their own content, to compare two separate paintings and to see what
 * building the materials does to the atlases.
 */
#include "content/GameBlocks.h"
#include "content/TilePainter.h"
#include "content/BlockMaterials.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "voxel/BlockData.h"
#include "voxel/BlockSet.h"
#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"

namespace {

class GameBlocksTest : public testing::Test {
protected:
    void SetUp() override {
        content.Fill(set);
        set.OnActivated();
    }
    const Block& Named(const char* name) {
        const Block* block = set.GetBlock(name);
        EXPECT_NE(block, nullptr) << name;
        return *block;
    }
    // The atlas pixels under a texture rectangle, top row first.
    std::vector<Rgba> PixelsOf(const Block& block, TextureRect r) {
        const AtlasPixels& pixels = content.GetPixels(block.GetAtlasID());
        std::vector<Rgba> found;
        // Rounded, not truncated: a rectangle's edge is a fraction of the atlas, and a product
        // such as 47.999996 must give pixel 48, not 47, or the whole tile would be read one pixel
        // off.
        const int x0 = static_cast<int>(std::lround(r.x * pixels.width));
        const int y0 = static_cast<int>(std::lround(r.y * pixels.height));
        // Pixel rows count upwards from the bottom of the atlas, so going from 15 down to 0 puts
        // the top row first. In the result, the pixel at row r from the top and column c is at
        // index r * 16 + c, which the glass and grass tests rely on.
        for (int y = 15; y >= 0; --y)
            for (int x = 0; x < 16; ++x) found.push_back(pixels.GetPixel(x0 + x, y0 + y));
        return found;
    }
    std::vector<Rgba> FaceOf(const char* name) {
        const Block& block = Named(name);
        return PixelsOf(block, block.GetPreviewFace());
    }

    // Declared before the set, so destroyed after it: the set's atlas list points at atlases that
    // the content holds.
    GameBlocks content;
    BlockSet set;
};

// Both bounds are inclusive, so equal bounds count one exact alpha value. A whole tile has 256
// pixels, the count to expect when each of them must match.
int CountAlpha(const std::vector<Rgba>& pixels, int low, int high) {
    int count = 0;
    for (Rgba p : pixels) count += p.a >= low && p.a <= high;
    return count;
}

// Averages each colour channel in whole numbers, dropping the remainder: reds of 10 and 13 give
// 11. Alpha is left out and returned as 255. The list must not be empty, since its size is the
// divisor.
Rgba Average(const std::vector<Rgba>& pixels) {
    int r = 0, g = 0, b = 0;
    for (Rgba p : pixels) r += p.r, g += p.g, b += p.b;
    const int n = static_cast<int>(pixels.size());
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255};
}

}  // namespace

// Shape and alpha are checked separately because neither follows from the other: Leaves and Glass
// are cubes with alpha, Ice is a cube without, and Cactus has a shape of its own yet no alpha.
TEST_F(GameBlocksTest, HoldsEveryBlockTheWorldLooksUpWithAFittingShape) {
    struct Case { const char* name; BlockShape shape; bool alpha; };
    for (auto [name, shape, alpha] :
         {Case{"Water", BlockShape::Fluid, true}, {"Grass", BlockShape::Cube, false}, {"Dirt", BlockShape::Cube, false},
          {"Sand", BlockShape::Cube, false}, {"Stone", BlockShape::Cube, false}, {"Snow", BlockShape::Cube, false},
          {"Ice", BlockShape::Cube, false}, {"Wood", BlockShape::Cube, false}, {"Leaves", BlockShape::Cube, true},
          {"Wood0", BlockShape::Cube, false}, {"Wood1", BlockShape::Cube, false}, {"Wood2", BlockShape::Cube, false},
          {"Wood3", BlockShape::Cube, false}, {"Leaves1", BlockShape::Cube, true}, {"Planks", BlockShape::Cube, false},
          {"Cobblestone", BlockShape::Cube, false}, {"Brick", BlockShape::Cube, false},
          {"Glass", BlockShape::Cube, true}, {"Lamp", BlockShape::Cube, false}, {"DimLamp", BlockShape::Cube, false},
          {"RedFlower", BlockShape::Cross, true}, {"YellowFlower", BlockShape::Cross, true},
          {"TallGrass", BlockShape::Cross, true}, {"Cactus", BlockShape::Cactus, false}}) {
        SCOPED_TRACE(name);
        const Block& block = Named(name);
        EXPECT_EQ(block.GetShape(), shape);
        EXPECT_EQ(block.IsAlpha(), alpha);
        EXPECT_GE(block.GetAtlasID(), 0);
    }
    EXPECT_TRUE(BlockData(&Named("Water")).IsFluid());
    EXPECT_FALSE(BlockData(&Named("Water")).IsSolid());
    EXPECT_TRUE(BlockData(&Named("Cactus")).IsSolid());
}

TEST_F(GameBlocksTest, NamesAreUniqueAndNumberedInListOrder) {
    std::set<std::string> names;
    for (int i = 0; i < set.GetCount(); ++i) {
        // The insertion reports false for a name already in the set, so a duplicate fails here and
        // is printed.
        EXPECT_TRUE(names.insert(set.GetBlock(i)->GetName()).second) << set.GetBlock(i)->GetName();
        EXPECT_EQ(set.GetBlock(i)->GetBlockId(), i);
    }
}

TEST_F(GameBlocksTest, LampsEmitLight) {
    EXPECT_EQ(Named("Lamp").GetLight(), 15);
    EXPECT_GE(Named("DimLamp").GetLight(), 4);
    EXPECT_LT(Named("DimLamp").GetLight(), 15);
    EXPECT_EQ(Named("Stone").GetLight(), 0);
}

TEST_F(GameBlocksTest, EveryFaceIsOneWholeTileOfItsAtlas) {
    for (const auto& block : content.GetBlocks()) {
        SCOPED_TRACE(block->GetName());
        const Atlas& atlas = *block->GetAtlas();
        std::vector<TextureRect> faces;
        // A cube has a rectangle for each of its six sides and a cactus has two; for the other
        // shapes the preview face is the one checked.
        if (auto* cube = dynamic_cast<const Cube*>(block.get()))
            faces = {cube->forward, cube->back, cube->right, cube->left, cube->up, cube->down};
        else if (auto* cactus = dynamic_cast<const Cactus*>(block.get()))
            faces = {cactus->side, cactus->slice};
        else
            faces = {block->GetPreviewFace()};
        for (TextureRect r : faces) {
            EXPECT_FLOAT_EQ(r.width, atlas.GetTileSizeX());
            EXPECT_FLOAT_EQ(r.height, atlas.GetTileSizeY());
            // Dividing a rectangle's corner by its size gives its column and row, which are whole
            // numbers only when it starts on a tile boundary. With tiles 0.25 wide, x = 0.75 is
            // column 3, while x = 0.8 would give 3.2 and fail.
            const float column = r.x / r.width, row = r.y / r.height;
            EXPECT_FLOAT_EQ(column, std::round(column));
            EXPECT_FLOAT_EQ(row, std::round(row));
            // The small tolerance lets a tile in the last column or row end at 1 despite float
            // rounding.
            EXPECT_LE(r.x + r.width, 1.0f + 1e-6f);
            EXPECT_LE(r.y + r.height, 1.0f + 1e-6f);
        }
    }
}

TEST_F(GameBlocksTest, AtlasesAreSixteenPixelsPerTile) {
    ASSERT_EQ(content.GetAtlasCount(), 3);
    for (int i = 0; i < content.GetAtlasCount(); ++i) {
        const Atlas& atlas = content.GetAtlas(i);
        const AtlasPixels& pixels = content.GetPixels(i);
        EXPECT_EQ(pixels.width, atlas.GetWidth() * 16);
        EXPECT_EQ(pixels.height, atlas.GetHeight() * 16);
        EXPECT_EQ(pixels.rgba.size(), static_cast<std::size_t>(pixels.width * pixels.height * 4));
        // Compared by address: the set must list the content's own atlas objects in the same
        // order, so that one atlas id serves both.
        EXPECT_EQ(set.GetAtlases()[static_cast<std::size_t>(i)], &atlas);
    }
    EXPECT_EQ(content.GetStyle(0), GameBlocks::AtlasStyle::Opaque);
    EXPECT_FALSE(content.GetAtlas(0).IsAlpha());
    EXPECT_TRUE(content.GetAtlas(1).IsAlpha());
    EXPECT_EQ(content.GetStyle(Named("Water").GetAtlasID()), GameBlocks::AtlasStyle::Translucent);
}

TEST_F(GameBlocksTest, SolidBlocksAreFullyOpaque) {
    for (const char* name : {"Grass", "Dirt", "Stone", "Sand", "Wood", "Wood2", "Planks", "Brick", "Lamp", "Cactus"})
        EXPECT_EQ(CountAlpha(FaceOf(name), 255, 255), 256) << name;
}

TEST_F(GameBlocksTest, SeeThroughTilesCarryRealTransparency) {
    const auto water = FaceOf("Water");
    EXPECT_EQ(CountAlpha(water, 100, 220), 256);   // every pixel half see-through
    for (const char* name : {"Leaves", "Leaves1"}) {
        const auto leaves = FaceOf(name);
        // Gaps: under the cutout's half (holes close by), with a little alpha to keep far off.
        EXPECT_GT(CountAlpha(leaves, TilePainter::kLeafGapAlpha, TilePainter::kLeafGapAlpha), 20) << name;
        EXPECT_GT(CountAlpha(leaves, 255, 255), 150) << name;
    }
    const auto glass = FaceOf("Glass");
    EXPECT_EQ(glass[0].a, 255);                    // the frame
    // Index 8 * 16 + 3 is the ninth row from the top, fourth pixel from the left.
    EXPECT_EQ(glass[8 * 16 + 3].a, 0);             // clear in the middle
    EXPECT_GT(CountAlpha(glass, 0, 0), 150);
    for (const char* name : {"RedFlower", "TallGrass"}) {
        const auto plant = FaceOf(name);
        EXPECT_GT(CountAlpha(plant, 0, 0), 100) << name;
        EXPECT_GT(CountAlpha(plant, 255, 255), 15) << name;
    }
}

// The leaves are foliage (their inner faces are near detail); glass, as see-through, is not.
TEST_F(GameBlocksTest, OnlyTheLeavesAreFoliage) {
    for (const char* name : {"Leaves", "Leaves1", "Glass", "Stone"}) {
        SCOPED_TRACE(name);
        // The cast to a reference throws if a block is not a cube, which fails the test too.
        EXPECT_EQ(dynamic_cast<const Cube&>(Named(name)).foliage, std::string(name).starts_with("Leaves"));
    }
}

TEST_F(GameBlocksTest, GrassIsGreenOnTopAndDirtWithAGreenFringeOnTheSides) {
    const auto& grass = dynamic_cast<const Cube&>(Named("Grass"));
    const Rgba top = Average(PixelsOf(grass, grass.up));
    EXPECT_GT(top.g, top.r + 30);
    EXPECT_GT(top.g, top.b + 30);
    const auto side = PixelsOf(grass, grass.forward);
    // Pixels come 16 to a row with the top first, so the first 32 are two rows and the last 64 are
    // four.
    const Rgba fringe = Average(std::vector<Rgba>(side.begin(), side.begin() + 32));   // top two rows
    const Rgba soil = Average(std::vector<Rgba>(side.end() - 64, side.end()));         // bottom four rows
    EXPECT_GT(fringe.g, fringe.r);
    EXPECT_GT(soil.r, soil.g);
    EXPECT_GT(soil.g, soil.b);
    EXPECT_EQ(PixelsOf(grass, grass.down), FaceOf("Dirt"));
}

TEST_F(GameBlocksTest, StoneIsGreyAndSpeckled) {
    const auto stone = FaceOf("Stone");
    std::set<int> shades;
    for (Rgba p : stone) {
        // Only red against blue is held close, which rules out a warm or cold tint; the distinct
        // red values then stand for the speckles.
        EXPECT_LE(std::abs(p.r - p.b), 6);
        shades.insert(p.r);
    }
    EXPECT_GT(shades.size(), 8u);
}

// Two contents built one after the other must match byte for byte, so the painting may not depend
// on anything that changes between them, such as a shared random state.
TEST(GameBlocks, PaintsTheSamePixelsEveryStart) {
    const GameBlocks first, second;
    for (int i = 0; i < first.GetAtlasCount(); ++i) EXPECT_EQ(first.GetPixels(i).rgba, second.GetPixels(i).rgba);
}

TEST(BlockMaterials, EveryAtlasGetsAMaterialDrawnAsItNeeds) {
    const GameBlocks content;
    // Building the materials also hands each atlas its own: the loop finds the same pointer
    // through the atlas and in the list. The list owns them, so it has to live as long as the
    // atlases are drawn.
    const BlockMaterials materials(content);
    ASSERT_EQ(materials.GetMaterials().size(), 3u);
    for (int i = 0; i < content.GetAtlasCount(); ++i) {
        SCOPED_TRACE(i);
        const engine::Material* material = content.GetAtlas(i).GetMaterial();
        ASSERT_EQ(material, materials.GetMaterials()[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(material->shader, engine::ShaderKind::Block);
        ASSERT_NE(material->mainTexture, nullptr);
        EXPECT_EQ(material->mainTexture->width(), content.GetPixels(i).width);
        const Rgba corner = content.GetPixels(i).GetPixel(0, 0);
        const engine::Color32 texel = material->mainTexture->GetPixel(0, 0);
        EXPECT_EQ(texel, (engine::Color32{corner.r, corner.g, corner.b, corner.a}));
    }
    // Three ways of drawing, by atlas index: 0 is not transparent, 1 drops pixels under an alpha
    // cutoff, and 2, is marked transparent.
    EXPECT_FALSE(content.GetAtlas(0).GetMaterial()->transparent);
    EXPECT_GT(content.GetAtlas(1).GetMaterial()->alphaCutoff, 0.0f);
    EXPECT_TRUE(content.GetAtlas(2).GetMaterial()->transparent);
}
