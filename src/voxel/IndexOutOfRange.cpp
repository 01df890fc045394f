/*
 * Ends the run through a fatal report naming the caller and the position.
 */
#include "voxel/IndexOutOfRange.h"

#include "engine/core/Debug.h"

void IndexOutOfRange(const char* where, Vector3i pos) {
    engine::Debug::Fatal(where, ": index out of range at ", pos.ToString());
}
