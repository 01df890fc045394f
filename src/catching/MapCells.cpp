/*
 * Answers the physics' cell queries from the Map; without one nothing is solid.
 */
#include "catching/MapCells.h"

#include "voxel/Map.h"

MapCells::MapCells(Map& map) : map_(map) {}

bool MapCells::IsSolidCell(int x, int y, int z) const {
    const Map* map = map_.get();
    return map && map->GetBlock(x, y, z).IsSolid();
}
