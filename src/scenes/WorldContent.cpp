/*
 * Fills the given block set from the component's own blocks.
 */
#include "scenes/WorldContent.h"

#include "voxel/BlockSet.h"

WorldContent::WorldContent(BlockSet& blockSet) { blocks.Fill(blockSet); }
