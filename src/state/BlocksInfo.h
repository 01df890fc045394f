// One player edit of a chunk as it is saved: the block placed (or the block that was removed), its
// world cell (whole numbers kept as floats), placed or removed, and its facing code.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/math/MathTypes.h"

struct BlocksInfo {
    std::string name_block;
    engine::Vector3 block_pos{0.0f};
    bool set_destroy = false;
    int direction = 0;
    JSON_RECORD(BlocksInfo, name_block, block_pos, set_destroy, direction)
    bool operator==(const BlocksInfo&) const = default;
};
