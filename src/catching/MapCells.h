// The world's blocks as the physics sees them: a thrown ball bounces off every solid block and
// flies through air, water and plants. On the world object, beside the Map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/StaticWorld.h"

class Map;

class MapCells : public engine::Component, public engine::StaticWorld {
public:
    explicit MapCells(Map& map);
    bool IsSolidCell(int x, int y, int z) const override;

private:
    engine::Ref<Map> map_;
};
