// The world's Map on its scene object: owns the map, and makes each chunk's renderer as a child of
// this object the first time the map asks for one.
#pragma once

#include "engine/core/Component.h"
#include "voxel/Map.h"

class BlockSet;

class MapObject : public engine::Component {
public:
    explicit MapObject(BlockSet* blockSet = nullptr);

    Map& GetMap() { return map; }

private:
    Map map;
};
