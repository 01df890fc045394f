// A chunk's saved edit list, oldest first, as stored under the chunk renderer's name.
#pragma once

#include <vector>

#include "engine/json/JsonRecord.h"
#include "state/BlocksInfo.h"

struct MyBlocks {
    std::vector<BlocksInfo> blocks;
    JSON_RECORD(MyBlocks, blocks)
    bool operator==(const MyBlocks&) const = default;
};
