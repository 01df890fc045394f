// The stop for a grid or chunk read outside its box: a programming error, reported with the
// position and ended at once rather than reading or writing someone else's memory.
#pragma once

#include "voxel/Vector3i.h"

[[noreturn]] void IndexOutOfRange(const char* where, Vector3i pos);
