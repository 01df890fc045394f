// The saved player position, stored as JSON under "PP": {"player_pos": {"x": .., "y": .., "z": ..}}.
#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/math/MathTypes.h"

struct PosPlayer {
    engine::Vector3 player_pos{0.0f};
    JSON_RECORD(PosPlayer, player_pos)
    bool operator==(const PosPlayer&) const = default;
};
