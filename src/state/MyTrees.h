// The saved tree decisions of a world: where trees were planted (trunk base and column) and which
// columns were decided to stay without one. Stored as JSON under "Trees".
#pragma once

#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/MathTypes.h"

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
