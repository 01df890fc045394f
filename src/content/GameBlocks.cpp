/*
 * Paints the three block atlases and defines every block that draws from them. The constructor
 * first composes tiles into atlas pictures, then makes the blocks, which look up their texture
 * rectangles by the same tile places. Fill later lends both to a BlockSet as plain pointers, while
 * this object stays the owner.
 */
#include "content/GameBlocks.h"

#include <functional>
#include <string>

#include "content/TilePainter.h"
#include "voxel/BlockSet.h"
#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"

namespace {

// These are positions in `atlases`, so AddAtlases has to add the atlases in this order.
enum AtlasIndex { kSolid = 0, kCutout = 1, kWater = 2 };

// Where each tile sits: (column, row) in its atlas, row 0 at the bottom.
struct Tile {
    int column, row;
};

// Solid atlas, 8 x 4 tiles.
constexpr Tile kGrassTop{0, 0}, kGrassSide{1, 0}, kDirt{2, 0}, kStone{3, 0}, kSand{4, 0}, kSnow{5, 0}, kIce{6, 0},
    kCobblestone{7, 0};
// Index 0 is "Wood" and index i + 1 is "Wood" followed by i. kWoodSide, kWoodTop and kBarks share
// this order.
constexpr Tile kWoodSide[5]{{0, 1}, {2, 1}, {4, 1}, {6, 1}, {0, 2}};   // "Wood", then "Wood0" to "Wood3"
constexpr Tile kWoodTop[5]{{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 2}};
constexpr Tile kPlanks{2, 2}, kBrick{3, 2}, kLamp{4, 2}, kDimLamp{5, 2}, kCactusSide{6, 2}, kCactusTop{7, 2},
    kStoneBricks{0, 3}, kGravel{1, 3};
// Cutout atlas, 4 x 2 tiles.
constexpr Tile kLeaves{0, 0}, kLeaves1{1, 0}, kGlass{2, 0}, kRedFlower{3, 0}, kYellowFlower{0, 1}, kTallGrass{1, 1};
// Water atlas, one tile.
constexpr Tile kWaterTile{0, 0};

// One entry colours both the side and the top tile of the same wood.
const BarkColours kBarks[5]{
    {{104, 82, 50, 255}, {74, 57, 34, 255}, {182, 146, 92, 255}, {156, 120, 72, 255}},     // "Wood": oak brown
    {{214, 212, 204, 255}, {52, 50, 46, 255}, {222, 206, 160, 255}, {200, 182, 134, 255}},  // pale bark, dark marks
    {{62, 46, 30, 255}, {42, 31, 20, 255}, {120, 90, 56, 255}, {96, 70, 42, 255}},          // dark wood
    {{92, 62, 38, 255}, {64, 42, 26, 255}, {168, 124, 78, 255}, {140, 100, 60, 255}},       // reddish needle-tree
    {{108, 100, 92, 255}, {80, 74, 68, 255}, {186, 104, 58, 255}, {160, 84, 44, 255}},      // grey bark, orange core
};

}  // namespace

// The atlases must come first: AddBlocks takes their addresses and tile rectangles.
GameBlocks::GameBlocks() {
    AddAtlases();
    AddBlocks();
}

void GameBlocks::AddAtlases() {
    // Width and height count tiles; the picture is that many times TileCanvas::SIZE pixels. The
    // atlas sits behind a unique pointer, so its address stays the same when `atlases` grows, and
    // blocks may keep pointing to it.
    auto add = [this](const char* name, int width, int height, bool alpha, AtlasStyle style,
                      const std::vector<std::pair<Tile, TileCanvas>>& tiles) {
        auto atlas = std::make_unique<Atlas>(name);
        atlas->SetWidth(width);
        atlas->SetHeight(height);
        atlas->SetAlpha(alpha);
        AtlasPixels pixels(width * TileCanvas::SIZE, height * TileCanvas::SIZE);
        for (const auto& [tile, canvas] : tiles) canvas.CopyInto(pixels, tile.column, tile.row);
        atlases.push_back({std::move(atlas), std::move(pixels), style});
    };

    std::vector<std::pair<Tile, TileCanvas>> solid{
        {kGrassTop, TilePainter::GrassTop()}, {kGrassSide, TilePainter::GrassSide()}, {kDirt, TilePainter::Dirt()},
        {kStone, TilePainter::Stone()}, {kSand, TilePainter::Sand()}, {kSnow, TilePainter::Snow()},
        {kIce, TilePainter::Ice()}, {kCobblestone, TilePainter::Cobblestone()}, {kPlanks, TilePainter::Planks()},
        {kBrick, TilePainter::Brick()}, {kLamp, TilePainter::Lamp({255, 214, 120, 255}, {112, 84, 48, 255})},
        {kDimLamp, TilePainter::Lamp({150, 176, 222, 255}, {70, 74, 90, 255})},
        {kCactusSide, TilePainter::CactusSide()}, {kCactusTop, TilePainter::CactusTop()},
        {kStoneBricks, TilePainter::StoneBricks()}, {kGravel, TilePainter::Gravel()}};
    for (int i = 0; i < 5; ++i) {
        solid.push_back({kWoodSide[i], TilePainter::WoodSide(kBarks[i], 200 + static_cast<uint32_t>(i))});
        solid.push_back({kWoodTop[i], TilePainter::WoodTop(kBarks[i])});
    }
    // Tiles nothing uses stay a plain dark grey rather than invisible.
    for (int column = 2; column < 8; ++column) {
        // Row 3 holds stone bricks and gravel in columns 0 and 1, so these six fill up the 32
        // places. They are copied last: a new tile put in this row needs the loop to start further
        // right, or the grey goes over it.
        TileCanvas spare;
        spare.Fill({64, 64, 64, 255});
        solid.push_back({Tile{column, 3}, spare});
    }
    add("Blocks", 8, 4, false, AtlasStyle::Opaque, solid);

    // Only six of the eight places are painted. (2, 1) and (3, 1) keep the zero bytes of a new
    // AtlasPixels and so are fully transparent.
    add("SeeThrough", 4, 2, true, AtlasStyle::Cutout,
        {{kLeaves, TilePainter::Leaves({62, 138, 42, 255}, 301)},
         {kLeaves1, TilePainter::Leaves({46, 104, 66, 255}, 302)},
         {kGlass, TilePainter::Glass()},
         {kRedFlower, TilePainter::Flower({208, 40, 44, 255}, {250, 214, 70, 255}, 303)},
         {kYellowFlower, TilePainter::Flower({244, 212, 52, 255}, {214, 120, 30, 255}, 304)},
         {kTallGrass, TilePainter::TallGrass()}});

    add("Water", 1, 1, true, AtlasStyle::Translucent, {{kWaterTile, TilePainter::Water()}});
}

// Each block takes its atlas and its tiles separately, and the two must belong together: place (0,
// 0) is the grass top in the solid atlas but leaves in the cutout one.
void GameBlocks::AddBlocks() {
    auto rect = [this](int atlas, Tile tile) { return GetAtlas(atlas).GetTile(tile.column, tile.row); };
    // The four sides share one tile, while top and bottom have their own. Grass uses this to show
    // dirt underneath.
    auto cube = [&](const char* name, int atlas, Tile top, Tile side, Tile bottom, int light = 0) {
        auto block = std::make_unique<Cube>(name);
        block->SetAtlas(&GetAtlas(atlas));
        block->forward = block->back = block->right = block->left = rect(atlas, side);
        block->up = rect(atlas, top);
        block->down = rect(atlas, bottom);
        block->SetLight(light);
        blocks.push_back(std::move(block));
    };
    auto plain = [&](const char* name, int atlas, Tile tile, int light = 0) { cube(name, atlas, tile, tile, tile, light); };
    auto cross = [&](const char* name, Tile tile) {
        auto block = std::make_unique<Cross>(name);
        block->SetAtlas(&GetAtlas(kCutout));
        block->SetFace(rect(kCutout, tile));
        blocks.push_back(std::move(block));
    };

    cube("Grass", kSolid, kGrassTop, kGrassSide, kDirt);
    plain("Dirt", kSolid, kDirt);
    plain("Stone", kSolid, kStone);
    plain("Sand", kSolid, kSand);
    // A fluid takes a single rectangle for its face instead of six, so it is made here without the
    // cube helper.
    auto water = std::make_unique<Fluid>("Water");
    water->SetAtlas(&GetAtlas(kWater));
    water->face = rect(kWater, kWaterTile);
    blocks.push_back(std::move(water));
    plain("Snow", kSolid, kSnow);
    plain("Ice", kSolid, kIce);
    cube("Wood", kSolid, kWoodTop[0], kWoodSide[0], kWoodTop[0]);
    auto foliage = [&](const char* name, Tile tile) {
        plain(name, kCutout, tile);
        // The cast holds because `plain` has just appended a Cube, which makes it the last block;
        // nothing may be added between the two lines.
        static_cast<Cube&>(*blocks.back()).foliage = true;
    };
    foliage("Leaves", kLeaves);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Wood" + std::to_string(i);
        // The tile index is one ahead of the name, as entry 0 belongs to plain "Wood": "Wood2"
        // uses entry 3.
        cube(name.c_str(), kSolid, kWoodTop[i + 1], kWoodSide[i + 1], kWoodTop[i + 1]);
    }
    foliage("Leaves1", kLeaves1);
    plain("Planks", kSolid, kPlanks);
    plain("Cobblestone", kSolid, kCobblestone);
    plain("StoneBricks", kSolid, kStoneBricks);
    plain("Brick", kSolid, kBrick);
    plain("Gravel", kSolid, kGravel);
    plain("Glass", kCutout, kGlass);
    // The last argument is the light level; blocks that leave it out get 0.
    plain("Lamp", kSolid, kLamp, 15);
    plain("DimLamp", kSolid, kDimLamp, 9);
    cross("RedFlower", kRedFlower);
    cross("YellowFlower", kYellowFlower);
    cross("TallGrass", kTallGrass);
    auto cactus = std::make_unique<Cactus>("Cactus");
    cactus->SetAtlas(&GetAtlas(kSolid));
    cactus->side = rect(kSolid, kCactusSide);
    cactus->slice = rect(kSolid, kCactusTop);
    blocks.push_back(std::move(cactus));
}

// The block set receives plain pointers in the order the atlases and blocks were made. Ownership
// stays here, so this object must outlive any use of them.
void GameBlocks::Fill(BlockSet& blockSet) const {
    std::vector<Atlas*> list;
    for (const AtlasEntry& entry : atlases) list.push_back(entry.atlas.get());
    blockSet.SetAtlases(std::move(list));
    for (const auto& block : blocks) blockSet.Add(block.get());
}

// Compares whole names, case included, one block after another: "Wood" never finds "Wood0". An
// unknown name gives null, which the caller has to check, and a found block still belongs to this
// object.
const Block* GameBlocks::Find(std::string_view name) const {
    for (const auto& block : blocks)
        if (block->GetName() == name) return block.get();
    return nullptr;
}
