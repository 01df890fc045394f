// Which vertical columns of chunks the world builder has started, and the nearest one it has not.
// Asking about a column creates its record, so the list grows to cover what was asked.
#pragma once

#include <functional>
#include <optional>

#include "voxel/List2D.h"
#include "voxel/Vector3i.h"

class ColumnMap {
public:
    struct ColumnChunk {
        bool built = false;
    };

    void SetBuilt(int x, int z) { GetColumnChunk(x, z).built = true; }
    void SetNotBuilt(int x, int z) { columns.Remove({x, z}); }   // the column was given back
    bool IsBuilt(int x, int z) { return GetColumnChunk(x, z).built; }
    bool IsBuilt(int x, int z) const {   // asks without making a record
        const ColumnChunk* column = columns.SafeGet(x, z);
        return column && column->built;
    }

    // The nearest column within the disc of radius `rad` around (cx, cz) not built yet, as
    // (x, 0, z); ties go to the one found first: smaller z, then smaller x.
    std::optional<Vector3i> GetClosestEmptyColumn(int cx, int cz, int rad);
    // The same search among the columns `wanted` accepts (x, z) as well.
    std::optional<Vector3i> GetClosestEmptyColumn(int cx, int cz, int rad,
                                                  const std::function<bool(int x, int z)>& wanted);

private:
    ColumnChunk& GetColumnChunk(int x, int z) { return columns.GetInstance(x, z); }

    List2D<ColumnChunk> columns;
};
