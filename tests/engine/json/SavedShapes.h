// The saved shapes of the game, as test-local records: the edit list of a chunk, the player
// position, the tree decisions and the creature collection, with the game's member names in order.
#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

namespace shapes {

struct BlocksInfo {
    std::string name_block;
    engine::Vector3 block_pos{0.0f};
    bool set_destroy = false;
    int direction = 0;
    JSON_RECORD(BlocksInfo, name_block, block_pos, set_destroy, direction)
    bool operator==(const BlocksInfo&) const = default;
};

struct MyBlocks {
    std::vector<BlocksInfo> blocks;
    JSON_RECORD(MyBlocks, blocks)
    bool operator==(const MyBlocks&) const = default;
};

struct PosPlayer {
    engine::Vector3 player_pos{0.0f};
    JSON_RECORD(PosPlayer, player_pos)
    bool operator==(const PosPlayer&) const = default;
};

struct ArrayTrees {
    engine::Vector3 coord_tree{0.0f};
    engine::Vector2 cx_cz_pos{0.0f};
    JSON_RECORD(ArrayTrees, coord_tree, cx_cz_pos)
    bool operator==(const ArrayTrees&) const = default;
};

struct ArrayNotTrees {
    engine::Vector2 cx_cz_not{0.0f};
    JSON_RECORD(ArrayNotTrees, cx_cz_not)
    bool operator==(const ArrayNotTrees&) const = default;
};

struct MyTrees {
    std::vector<ArrayTrees> trees;
    std::vector<ArrayNotTrees> not_trees;
    JSON_RECORD(MyTrees, trees, not_trees)
    bool operator==(const MyTrees&) const = default;
};

struct ArrayEntry {
    std::string name;
    JSON_RECORD(ArrayEntry, name)
    bool operator==(const ArrayEntry&) const = default;
};

struct MyQuibbets {
    std::vector<ArrayEntry> quibbets;
    JSON_RECORD(MyQuibbets, quibbets)
    bool operator==(const MyQuibbets&) const = default;
};

}  // namespace shapes
