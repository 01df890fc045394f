/*
 * Checks block types, the atlases they take tiles from, the set that numbers them and the small
 * cell value that refers to them. The usual path is to give the set its atlases and blocks and
 * then call OnActivated, which fills in each block's id, atlas index and alpha flag. The set works
 * on raw pointers, so the tests own the blocks. Cells are built straight from a block pointer and
 * answer from that block.
 */
#include <gtest/gtest.h>

#include <memory>

#include "voxel/Atlas.h"
#include "voxel/BlockData.h"
#include "voxel/BlockSet.h"
#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"

// Tests both sides of the limit: 15 is kept, while 16 and 200 are both stored as 15. The lower
// values 0 and 9 come back unchanged.
TEST(Block, SetLightKeepsAtMost15) {
    struct Case { int given, stored; };
    Cube lamp("Lamp");
    for (auto [given, stored] : {Case{200, 15}, {9, 9}, {15, 15}, {16, 15}, {0, 0}}) {
        SCOPED_TRACE(given);
        lamp.SetLight(given);
        EXPECT_EQ(lamp.GetLight(), stored);
    }
}

// The four blocks separate the two things taken from an atlas. Stone and Glass have atlases at
// indices 0 and 1. Stray's atlas is not in the set, so its index is -1, yet its alpha flag still
// follows that atlas. Bare has no atlas and ends with -1 and false.
TEST(Block, InitTakesTheAtlasFlagAndIndex) {
    Atlas opaque("Opaque"), clear("Clear"), elsewhere("Elsewhere");
    clear.SetAlpha(true);
    elsewhere.SetAlpha(true);
    Cube stone("Stone"), glass("Glass"), stray("Stray"), bare("Bare");
    stone.SetAtlas(&opaque);
    glass.SetAtlas(&clear);
    stray.SetAtlas(&elsewhere);
    BlockSet set;
    set.SetAtlases({&opaque, &clear});
    for (Block* block : {static_cast<Block*>(&stone), static_cast<Block*>(&glass), static_cast<Block*>(&stray),
                         static_cast<Block*>(&bare)})
        set.Add(block);
    EXPECT_EQ(stone.GetBlockId(), -1);   // not numbered before the set is enabled
    set.OnActivated();
    EXPECT_EQ(stone.GetAtlasID(), 0);
    EXPECT_FALSE(stone.IsAlpha());
    EXPECT_EQ(glass.GetAtlasID(), 1);
    EXPECT_TRUE(glass.IsAlpha());
    EXPECT_EQ(stray.GetAtlasID(), -1);   // its atlas is not in the set
    EXPECT_TRUE(stray.IsAlpha());
    EXPECT_EQ(bare.GetAtlasID(), -1);
    EXPECT_FALSE(bare.IsAlpha());
    // Bare was added fourth, so id 3 shows that a block without an atlas still takes its place in
    // the numbering.
    EXPECT_EQ(bare.GetBlockId(), 3);
}

// A new atlas is one tile wide, so that tile spans the full 0 to 1 range. With 8 by 4 tiles a tile
// is 1/8 by 1/4, and tile (3, 2) starts at 3 * 0.125 = 0.375 and 2 * 0.25 = 0.5. These fractions
// are exact in binary, which allows plain equality on floats.
TEST(Atlas, TileSizeIsOneOverTheTileCount) {
    Atlas atlas;
    EXPECT_EQ(atlas.GetWidth(), 1);
    EXPECT_EQ(atlas.GetTileSizeX(), 1.0f);
    atlas.SetWidth(8);
    atlas.SetHeight(4);
    EXPECT_EQ(atlas.GetTileSizeX(), 0.125f);
    EXPECT_EQ(atlas.GetTileSizeY(), 0.25f);
    EXPECT_EQ(atlas.GetTile(3, 2), TextureRect(0.375f, 0.5f, 0.125f, 0.25f));
}

// Gives each test an enabled set of eight cubes with ids 0 to 7. "Stone" appears twice, at 3 and
// 7, to exercise duplicate names.
class BlockSetTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Grass", "Dirt", "Water", "Stone", "Sand", "Snow", "Ice", "Stone"}) {
            blocks.push_back(std::make_unique<Cube>(name));
            set.Add(blocks.back().get());
        }
        set.OnActivated();
    }
    // Owns the blocks the set points to. Members are destroyed in reverse order, so declaring this
    // before the set keeps the blocks alive until the set is gone.
    std::vector<std::unique_ptr<Block>> blocks;
    BlockSet set;
};

TEST_F(BlockSetTest, NameLookUpIsExactAndTakesTheFirst) {
    EXPECT_EQ(set.GetBlock("Stone"), blocks[3].get());
    // All matches come back in list order, whereas GetBlock stops at index 3.
    EXPECT_EQ(set.GetBlocks("Stone"), (std::vector<Block*>{blocks[3].get(), blocks[7].get()}));
    EXPECT_EQ(set.GetBlock("stone"), nullptr);
    EXPECT_EQ(set.GetBlock("Ston"), nullptr);
    EXPECT_TRUE(set.GetBlocks("Lava").empty());
}

TEST_F(BlockSetTest, IndexLookUpAnswersNothingOutsideTheList) {
    EXPECT_EQ(set.GetBlock(0), blocks[0].get());
    EXPECT_EQ(set.GetBlock(7), blocks[7].get());
    EXPECT_EQ(set.GetBlock(-1), nullptr);
    EXPECT_EQ(set.GetBlock(8), nullptr);
}

TEST_F(BlockSetTest, RemoveOutsideTheListChangesNothing) {
    set.Remove(-1);
    // The count is 8 here, one past the last valid index.
    set.Remove(set.GetCount());
    EXPECT_EQ(set.GetCount(), 8);
    set.Remove(1);
    EXPECT_EQ(set.GetCount(), 7);
    // Removing index 1 moves Water from 2 to 1 in the list while its stored id stays 2, so index
    // and id disagree until the set is enabled again.
    EXPECT_EQ(set.GetBlock(1), blocks[2].get());
    EXPECT_EQ(blocks[2]->GetBlockId(), 2);   // renumbered only at the next enable
    set.OnActivated();
    EXPECT_EQ(blocks[2]->GetBlockId(), 1);
}

TEST_F(BlockSetTest, AddAnswersTheNewIndexAndRefusesNothing) {
    Cube extra("Extra");
    EXPECT_EQ(set.Add(&extra), 8);
    EXPECT_EQ(extra.GetBlockId(), -1);
    // A null block is turned down with -1 and takes no slot, so the count is 9: the original eight
    // plus Extra.
    EXPECT_EQ(set.Add(nullptr), -1);
    EXPECT_EQ(set.GetCount(), 9);
    EXPECT_EQ(set.GetBlock("Missing"), nullptr);   // still safe to search by name
}

TEST(BlockSet, MaterialsFollowTheAtlasesAndStopAtTheLast) {
    Atlas first, second;
    // These made-up addresses serve as distinct values to compare; the test does not read through
    // them.
    auto* red = reinterpret_cast<engine::Material*>(0x10);
    auto* blue = reinterpret_cast<engine::Material*>(0x20);
    first.SetMaterial(red);
    second.SetMaterial(blue);
    BlockSet set;
    set.SetAtlases({&first, &second});
    EXPECT_EQ(set.GetMaterials(2), (std::vector<engine::Material*>{red, blue}));
    EXPECT_EQ(set.GetMaterials(1), (std::vector<engine::Material*>{red}));
    // The result has as many entries as were asked for, and a request beyond the two atlases is
    // filled up with null.
    EXPECT_EQ(set.GetMaterials(3), (std::vector<engine::Material*>{red, blue, nullptr}));
}

TEST(BlockData, EmptyCellIsSeeThroughAirThatEmitsNothing) {
    const BlockData empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.IsAlpha());
    EXPECT_FALSE(empty.IsSolid());
    EXPECT_FALSE(empty.IsFluid());
    EXPECT_EQ(empty.GetLight(), 0);
    EXPECT_EQ(empty.GetBlock(), nullptr);
    EXPECT_EQ(empty.GetDirection(), BlockDirection::Z_PLUS);
    EXPECT_EQ(BlockData(nullptr), empty);
}

TEST(BlockData, AnswersFromItsBlockType) {
    Atlas clear;
    clear.SetAlpha(true);
    BlockSet set;
    set.SetAtlases({&clear});
    Cube lamp("Lamp");
    lamp.SetLight(12);
    Fluid water("Water");
    water.SetAtlas(&clear);
    Cross flower("Flower");
    Cactus cactus("Cactus");
    // The element type is spelled out because the four pointers have different types, from which a
    // bare braced list could not deduce one.
    for (Block* block : std::initializer_list<Block*>{&lamp, &water, &flower, &cactus}) set.Add(block);
    set.OnActivated();

    struct Case { const Block* block; bool solid, fluid, alpha; int light; };
    // Water is the one block given the transparent atlas, hence the one with alpha set. The cell
    // faces X_MINUS because Z_PLUS is the default, so a dropped direction would show.
    for (auto [block, solid, fluid, alpha, light] :
         {Case{&lamp, true, false, false, 12}, {&water, false, true, true, 0}, {&flower, false, false, false, 0},
          {&cactus, true, false, false, 0}}) {
        SCOPED_TRACE(block->GetName());
        const BlockData cell(block, BlockDirection::X_MINUS);
        EXPECT_EQ(cell.GetBlock(), block);
        EXPECT_FALSE(cell.IsEmpty());
        EXPECT_EQ(cell.IsSolid(), solid);
        EXPECT_EQ(cell.IsFluid(), fluid);
        EXPECT_EQ(cell.IsAlpha(), alpha);
        EXPECT_EQ(cell.GetLight(), light);
        EXPECT_EQ(cell.GetDirection(), BlockDirection::X_MINUS);
    }
}

// A check for the exact type Fluid would fail here. The block is in no set, so the answer cannot
// depend on being numbered.
TEST(BlockData, IsFluidForTypesDerivedFromFluid) {
    struct Lava : Fluid {
        Lava() : Fluid("Lava") {}
    } lava;
    EXPECT_TRUE(BlockData(&lava).IsFluid());
}

// Four bytes cannot hold a 64-bit pointer, so the cell has to find its block by something smaller.
// That reference must stay valid when another block is destroyed and a new one is created.
TEST(BlockData, StaysCompactAndFindsItsTypeAfterOthersComeAndGo) {
    static_assert(sizeof(BlockData) <= 4);
    auto first = std::make_unique<Cube>("First");
    Cube kept("Kept");
    const BlockData cell(&kept);
    first.reset();
    Cube later("Later");   // may reuse the freed index, never the kept one's
    EXPECT_EQ(cell.GetBlock(), &kept);
    EXPECT_EQ(BlockData(&later).GetBlock(), &later);
}
