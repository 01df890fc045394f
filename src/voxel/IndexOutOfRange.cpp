#include "voxel/IndexOutOfRange.h"

#include <cstdio>
#include <cstdlib>

void IndexOutOfRange(const char* where, Vector3i pos) {
    std::fprintf(stderr, "%s: index out of range at %s\n", where, pos.ToString().c_str());
    std::abort();
}
