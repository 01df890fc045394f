// Speed of the block world's hot paths: reading a cell, the light repairs of one edit, and the bulk
// sun light of a new chunk column. Each flood also runs over one flat dense array holding the same
// world with no chunk look-ups (DenseWorld, below): the ratio of the two is the figure we watch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "voxel/TestWorld.h"

namespace {

// A renderer that only raises its flags, as the game's does, so marking costs what it costs there.
class FlagRenderer : public IChunkRenderer {
public:
    // Nothing here lowers the flags again, so repeated marking is one plain store each time.
    void SetDirty() override { dirty = true; }
    void SetLightDirty() override { lightDirty = true; }
    void ReleaseForLoading() override {}
    bool dirty = false, lightDirty = false;
};

constexpr int kSize = 64;   // the test world spans x and z 0..63 (4 x 4 chunk columns)

// Flat ground of `height` stone layers, every chunk column built, sun-lit in bulk and shown.
class FlatWorld : public TestWorld {
public:
    explicit FlatWorld(int height) {
        // The factory goes in before the first block, so that whichever call first needs a
        // renderer finds it. The map gets a raw pointer while `renderers` owns the object; held by
        // unique_ptr, it keeps its address when the vector grows.
        map.SetChunkRendererFactory([this](Vector3i, Map&, Chunk&) -> IChunkRenderer* {
            renderers.push_back(std::make_unique<FlagRenderer>());
            return renderers.back().get();
        });
        const BlockData stone = Data("Stone");
        for (int x = 0; x < kSize; ++x)
            for (int z = 0; z < kSize; ++z)
                for (int y = 0; y < height; ++y) map.SetBlock(stone, {x, y, z});
        // Lighting waits until every block is set, because the flood has to see the finished
        // ground in the neighbouring columns as well.
        for (int cz = 0; cz < kSize / 16; ++cz)
            for (int cx = 0; cx < kSize / 16; ++cx) LightColumn(cx, cz);
        // The bound is inclusive, so ground 16 high also marks the chunk layer that begins at its
        // surface, cy = 1.
        for (int cx = 0; cx < kSize / 16; ++cx)
            for (int cy = 0; cy <= height / 16; ++cy)
                for (int cz = 0; cz < kSize / 16; ++cz) map.SetDirty({cx, cy, cz});
    }
    std::vector<std::unique_ptr<FlagRenderer>> renderers;
};

// The same world in one flat array per field, indexed directly; cells outside read as empty air
// and take no writes. Its light repairs are the map's, step for step, with the chunk look-ups
// replaced by index arithmetic and the renderer marking by a flag per chunk.
class DenseWorld {
public:
    static constexpr int X = kSize, Y = 80, Z = kSize;

    // The flag arrays have one chunk layer more than the cells fill, 4 x 6 x 4 = 96 flags, because
    // marking across the top border reaches layer 5. `dirty` takes its size from `lightDirty`, so
    // it must stay declared after it.
    explicit DenseWorld(const Block* ground, int height)
        : blocks(X * Y * Z), light(X * Y * Z), sun(X * Y * Z), heights(X * Z), built(X / 16 * Z / 16, 1),
          lightDirty((X / 16) * (Y / 16 + 1) * (Z / 16)), dirty(lightDirty.size()) {
        for (int x = 0; x < X; ++x)
            for (int z = 0; z < Z; ++z)
                for (int y = 0; y < height; ++y) blocks[Index({x, y, z})] = BlockData(ground);
        // Needs the blocks in place, since MaxY scans them. A height is the first y above the top
        // block: ground 16 high has its top block at 15 and height 16.
        for (int x = 0; x < X; ++x)
            for (int z = 0; z < Z; ++z) heights[static_cast<std::size_t>(x * Z + z)] = static_cast<int16_t>(MaxY(x, z) + 1);
    }

    // A negative coordinate turns into a huge unsigned number, so one comparison per axis covers
    // both ends.
    static bool Inside(Vector3i p) {
        return static_cast<unsigned>(p.x) < X && static_cast<unsigned>(p.y) < Y && static_cast<unsigned>(p.z) < Z;
    }
    // z runs fastest, then y, then x: {1, 2, 3} becomes (80 + 2) * 64 + 3 = 5251. There is no
    // range check here, so callers test Inside first or loop within the bounds.
    static std::size_t Index(Vector3i p) { return (static_cast<std::size_t>(p.x) * Y + p.y) * Z + p.z; }

    BlockData GetBlock(Vector3i p) const { return Inside(p) ? blocks[Index(p)] : BlockData{}; }
    void SetBlock(BlockData b, Vector3i p) {
        if (Inside(p)) blocks[Index(p)] = b;
    }
    int Height(int x, int z) const {
        return static_cast<unsigned>(x) < X && static_cast<unsigned>(z) < Z ? heights[static_cast<std::size_t>(x * Z + z)] : 0;
    }
    void SetHeight(int h, int x, int z) {
        if (static_cast<unsigned>(x) < X && static_cast<unsigned>(z) < Z)
            heights[static_cast<std::size_t>(x * Z + z)] = static_cast<int16_t>(h);
    }
    // Scans down from the top of the world. An empty column gives 0, the same as one whose only
    // block is at y = 0, so the height stored from it is at least 1.
    int MaxY(int x, int z) const {
        for (int y = Y - 1; y >= 0; --y)
            if (!GetBlock({x, y, z}).IsEmpty()) return y;
        return 0;
    }

    // Light 1 is the floor: a stored 0, which is what the arrays start with, and a cell outside
    // both read as 1.
    uint8_t BlockLight(Vector3i p) const { return Inside(p) ? std::max<uint8_t>(light[Index(p)], 1) : 1; }
    void SetBlockLight(uint8_t v, Vector3i p) {
        if (Inside(p)) light[Index(p)] = v;
    }
    // True only when the cell became brighter. The floods queue a cell on that answer, and since a
    // level can only rise during a flood, they come to an end.
    bool RaiseBlockLight(uint8_t v, Vector3i p) {
        if (!Inside(p) || light[Index(p)] >= v) return false;
        light[Index(p)] = v;
        return true;
    }
    bool InSun(Vector3i p) const { return Height(p.x, p.z) <= p.y; }
    // Open sky is worked out from the column height and overrides whatever is stored. Outside the
    // sides the height is 0, so cells there read 15 from y = 0 upwards.
    uint8_t SunLight(Vector3i p) const {
        if (InSun(p)) return 15;
        return Inside(p) ? std::max<uint8_t>(sun[Index(p)], 1) : 1;
    }
    void SetSunLight(uint8_t v, Vector3i p) {
        if (Inside(p)) sun[Index(p)] = v;
    }
    bool RaiseSunLight(uint8_t v, Vector3i p) {
        // Cells in open sky refuse light because they already read 15, which keeps a flood from
        // running through all the air above the ground.
        if (InSun(p) || !Inside(p) || sun[Index(p)] >= v) return false;
        sun[Index(p)] = v;
        return true;
    }
    // The marking the map does, on one flag per chunk: the cell's chunk and those across the
    // borders it touches.
    static void MarkChunk(std::vector<uint8_t>& flags, Vector3i c) {
        if (static_cast<unsigned>(c.x) < X / 16 && static_cast<unsigned>(c.y) <= Y / 16 && static_cast<unsigned>(c.z) < Z / 16)
            flags[static_cast<std::size_t>((c.x * (Y / 16 + 1) + c.y) * (Z / 16) + c.z)] = 1;
    }
    static void MarkAround(std::vector<uint8_t>& flags, Vector3i p) {
        // The shift rounds down, so x = -1 belongs to chunk -1, which MarkChunk ignores. Cell {32,
        // 23, 32} marks chunk {2, 1, 2} and, as x and z lie on the lower border, {1, 1, 2} and {2,
        // 1, 1}.
        const Vector3i c{p.x >> 4, p.y >> 4, p.z >> 4};
        MarkChunk(flags, c);
        if ((p.x & 15) == 0) MarkChunk(flags, c - Vector3i::right);
        if ((p.y & 15) == 0) MarkChunk(flags, c - Vector3i::up);
        if ((p.z & 15) == 0) MarkChunk(flags, c - Vector3i::forward);
        if ((p.x & 15) == 15) MarkChunk(flags, c + Vector3i::right);
        if ((p.y & 15) == 15) MarkChunk(flags, c + Vector3i::up);
        if ((p.z & 15) == 15) MarkChunk(flags, c + Vector3i::forward);
    }
    void MarkLightDirty(Vector3i p) { MarkAround(lightDirty, p); }
    bool IsBuilt(int cx, int cz) const {
        return static_cast<unsigned>(cx) < X / 16 && static_cast<unsigned>(cz) < Z / 16 &&
               built[static_cast<std::size_t>(cx * (Z / 16) + cz)];
    }

    // --- the block light repair ---
    void ScatterBlock(std::vector<Vector3i>& queue) {
        // Only the cells handed in are raised to what their own block emits. Cells that the flood
        // appends later have their level already and just pass it on.
        const std::size_t seeds = queue.size();
        for (std::size_t i = 0; i < seeds; ++i)
            if (const uint8_t e = GetBlock(queue[i]).GetLight(); e >= 2) RaiseBlockLight(e, queue[i]);
        // The queue grows while it is walked, so the loop goes by index and copies the cell:
        // push_back may move the storage and would break iterators and references.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Vector3i p = queue[i];
            if (p.y < 0) continue;
            // Light loses 1 on leaving an empty cell and 2 on leaving a block: from level 15 the
            // neighbours get 14 or 13. A result under 2 is dropped, as 1 is what unlit cells read
            // anyway.
            const int next = BlockLight(p) - (GetBlock(p).IsEmpty() ? 1 : 2);
            if (next < 2) continue;
            for (const Vector3i d : Vector3i::directions) {
                const Vector3i q = p + d;
                const BlockData b = GetBlock(q);
                if (b.IsAlpha() && RaiseBlockLight(static_cast<uint8_t>(next), q)) queue.push_back(q);
                // A neighbouring block is marked whether or not it took the light, so solid blocks
                // beside the flood are marked too.
                if (!b.IsEmpty()) MarkLightDirty(q);
            }
        }
    }
    void RemoveBlockLight(std::vector<Vector3i>& queue) {
        // Setting the starting cells to 15 makes any neighbour below 15 count as darker, whatever
        // level was stored there, so the removal wave passes into it.
        for (const Vector3i p : queue) SetBlockLight(15, p);
        relight.clear();
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Vector3i p = queue[i];
            if (p.y < 0) continue;
            // The level is read before it is cleared, because the neighbours are judged by it. A
            // cell queued twice reads 1 the second time and stops there.
            const int level = BlockLight(p);
            SetBlockLight(1, p);
            if (level - 1 < 2) continue;
            for (const Vector3i d : Vector3i::directions) {
                const Vector3i q = p + d;
                const BlockData b = GetBlock(q);
                if (b.IsAlpha()) {
                    // Light from this cell reaches a neighbour at level - 1 at most. A darker
                    // neighbour may depend on it and is cleared in turn; an equal or brighter one
                    // has another source and will light the gap again.
                    if (BlockLight(q) < level) queue.push_back(q);
                    else relight.push_back(q);
                }
                // An emitter inside the cleared region loses its level as well. Queued here, it
                // gets it back from the seeding step of ScatterBlock.
                if (b.GetLight() >= 2) relight.push_back(q);
                if (!b.IsEmpty()) MarkLightDirty(q);
            }
        }
        // Relighting waits until the clearing is complete; otherwise new light could be taken for
        // old and removed again.
        ScatterBlock(relight);
    }
    void RecomputeBlockLight(Vector3i pos) {
        const uint8_t stored = BlockLight(pos);
        const uint8_t emit = GetBlock(pos).GetLight();
        // A lamp put into a dark cell (stored 1, emits 15) skips the removal and only scatters.
        // Taking it away (stored 15, emits 0) does the opposite.
        if (stored > emit) {
            list.assign(1, pos);
            RemoveBlockLight(list);
        }
        if (emit >= 2) {
            list.assign(1, pos);
            ScatterBlock(list);
        }
    }

    // --- the sun light repair and the bulk sun light ---
    template <class Spreads>
    void ScatterSun(std::vector<Vector3i>& queue, Spreads spreads) {
        // Unlike ScatterBlock, this raises no starting cells: they spread the light they already
        // read, 15 for open sky. `spreads` can forbid a cell to pass its light on, though it may
        // still have received some.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Vector3i p = queue[i];
            if (p.y < 0) continue;
            const int next = SunLight(p) - (GetBlock(p).IsEmpty() ? 1 : 2);
            if (next < 2) continue;
            if (!spreads(p)) continue;
            for (const Vector3i d : Vector3i::directions) {
                const Vector3i q = p + d;
                const BlockData b = GetBlock(q);
                if (b.IsAlpha() && RaiseSunLight(static_cast<uint8_t>(next), q)) queue.push_back(q);
                if (!b.IsEmpty()) MarkLightDirty(q);
            }
        }
    }
    void RemoveSunLight(std::vector<Vector3i>& queue) {
        for (const Vector3i p : queue) SetSunLight(15, p);
        relight.clear();
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Vector3i p = queue[i];
            if (p.y < 0) continue;
            // A cell under open sky is a source, not something to clear, so it goes straight to
            // the relighting list.
            if (p.y >= Height(p.x, p.z)) {
                relight.push_back(p);
                continue;
            }
            const int level = SunLight(p);
            SetSunLight(1, p);
            const int next = level - 1;
            if (next < 2) continue;
            for (const Vector3i d : Vector3i::directions) {
                const Vector3i q = p + d;
                const BlockData b = GetBlock(q);
                if (b.IsAlpha()) {
                    if (SunLight(q) > next) relight.push_back(q);
                    else queue.push_back(q);
                }
                if (!b.IsEmpty()) MarkLightDirty(q);
            }
        }
        ScatterSun(relight, [](Vector3i) { return true; });
    }
    void RecomputeSunLight(Vector3i pos) {
        // The old height has to be read before the column is scanned again; comparing the two
        // picks the kind of repair.
        const int oldHeight = Height(pos.x, pos.z);
        SetHeight(MaxY(pos.x, pos.z) + 1, pos.x, pos.z);
        const int newHeight = Height(pos.x, pos.z);
        list.clear();
        if (newHeight < oldHeight) {
            // Cells from the new height up now see the sky. Breaking the top of ground 24 high
            // moves the height from 24 to 23, so y = 23 and 24 seed the flood.
            for (int y = newHeight; y <= oldHeight; ++y) {
                SetSunLight(1, {pos.x, y, pos.z});
                list.push_back({pos.x, y, pos.z});
            }
            ScatterSun(list, [](Vector3i) { return true; });
        } else if (newHeight > oldHeight) {
            // These cells lose the sky, all but the one at the new height, which RemoveSunLight
            // finds in the sun and uses to relight.
            for (int y = oldHeight; y <= newHeight; ++y) list.push_back({pos.x, y, pos.z});
            RemoveSunLight(list);
        } else if (GetBlock(pos).IsAlpha()) {
            // The height is the same and the cell lets light through, so the six neighbours are
            // seeded and whatever light they have flows in.
            for (const Vector3i d : Vector3i::directions) list.push_back(pos + d);
            ScatterSun(list, [](Vector3i) { return true; });
        } else {
            list.push_back(pos);
            RemoveSunLight(list);
        }
    }
    void SetBlockAndRecompute(BlockData b, Vector3i pos) {
        // The block is written first, because both repairs read the new one.
        SetBlock(b, pos);
        MarkAround(dirty, pos);
        RecomputeSunLight(pos);
        RecomputeBlockLight(pos);
    }

    void ComputeRays(int cx, int cz) {
        // Covers the 16 x 16 column and a rim of one cell, x and z from 15 to 32 for column 1,
        // since ScatterColumn compares heights with the side neighbours.
        for (int z = 16 * cz - 1; z <= 16 * cz + 16; ++z)
            for (int x = 16 * cx - 1; x <= 16 * cx + 16; ++x) SetHeight(MaxY(x, z) + 1, x, z);
    }
    void ScatterColumn(int cx, int cz) {
        list.clear();
        for (int x = 16 * cx; x <= 16 * cx + 15; ++x) {
            for (int z = 16 * cz; z <= 16 * cz + 15; ++z) {
                // Above the highest of these five heights the cell and its side neighbours are all
                // in the sun, so seeds there would light nothing. On flat ground 64 high only y =
                // 64 qualifies, 256 seeds in all.
                const int top = std::max({Height(x, z), Height(x - 1, z), Height(x + 1, z), Height(x, z - 1),
                                          Height(x, z + 1)});
                for (int y = 0; y <= top; ++y)
                    if (SunLight({x, y, z}) > 1) list.push_back({x, y, z});
            }
        }
        ScatterSun(list, [this](Vector3i p) { return IsBuilt(p.x >> 4, p.z >> 4); });
    }

private:
    std::vector<BlockData> blocks;
    std::vector<uint8_t> light, sun;
    std::vector<int16_t> heights;
    std::vector<uint8_t> built, lightDirty, dirty;
    // Kept as members so that their storage is reused between edits. The removals clear `relight`
    // while walking their queue, so that queue must be another vector.
    std::vector<Vector3i> list, relight;
};

// Leaving a level-15 lamp, light falls to 2 at 12 cells' distance and stops. The flood thus stays
// within y 18 to 42 and x and z 20 to 44, clear of the ground and the world's edge.
const Vector3i kAir{32, 30, 32};   // open air above ground 16 high

}  // namespace

// One cell read in an existing chunk; the positions walk a 16-cube so nothing is predictable.
static void BM_MapGetBlock(benchmark::State& state) {
    FlatWorld world(16);
    uint32_t i = 0;
    for (auto _ : state) {
        i = i * 1664525u + 1013904223u;
        // The top bits are used because the low bits of such a generator repeat after short
        // periods. The cells all lie in chunk {1, 0, 1}, which is solid stone.
        const Vector3i p{16 + static_cast<int>(i >> 28), static_cast<int>((i >> 24) & 15), 16 + static_cast<int>((i >> 20) & 15)};
        benchmark::DoNotOptimize(world.map.GetBlock(p));
    }
}
BENCHMARK(BM_MapGetBlock);

static void BM_MapGetBlock_DenseFloor(benchmark::State& state) {
    TestWorld blocks;
    DenseWorld world(blocks.Type("Stone"), 16);
    uint32_t i = 0;
    for (auto _ : state) {
        i = i * 1664525u + 1013904223u;
        const Vector3i p{16 + static_cast<int>(i >> 28), static_cast<int>((i >> 24) & 15), 16 + static_cast<int>((i >> 20) & 15)};
        benchmark::DoNotOptimize(world.GetBlock(p));
    }
}
BENCHMARK(BM_MapGetBlock_DenseFloor);

// A level-15 lamp placed in open air and taken away again: both light repairs, both ways.
static void BM_EmitterPlaceRemove(benchmark::State& state) {
    FlatWorld world(16);
    const BlockData lamp = world.Data("Lamp");
    for (auto _ : state) {
        world.map.SetBlockAndRecompute(lamp, kAir);
        world.map.SetBlockAndRecompute(BlockData{}, kAir);
    }
}
BENCHMARK(BM_EmitterPlaceRemove)->Unit(benchmark::kMicrosecond);

static void BM_EmitterPlaceRemove_DenseFloor(benchmark::State& state) {
    TestWorld blocks;
    DenseWorld world(blocks.Type("Stone"), 16);
    const BlockData lamp = blocks.Data("Lamp");
    for (auto _ : state) {
        // The lamp also shades its column: the height goes from 16 to 31, so the sun repair covers
        // y 16 to 31 as well. The second call puts the blocks back for the next iteration.
        world.SetBlockAndRecompute(lamp, kAir);
        world.SetBlockAndRecompute(BlockData{}, kAir);
    }
}
BENCHMARK(BM_EmitterPlaceRemove_DenseFloor)->Unit(benchmark::kMicrosecond);

// The top block of flat ground 24 high under open sky broken and put back: in the middle of a
// chunk (argument 0), and at a chunk's corner column, where every side look-up crosses a border (1).
static Vector3i GroundTop(const benchmark::State& state) {
    // 40 lies in the middle of its chunk. 32 is a multiple of 16, so the look-ups towards lower x
    // and z land in other chunks.
    return state.range(0) == 0 ? Vector3i{40, 23, 40} : Vector3i{32, 23, 32};
}

static void BM_BreakReplaceUnderSky(benchmark::State& state) {
    FlatWorld world(24);
    const BlockData stone = world.Data("Stone");
    const Vector3i top = GroundTop(state);
    for (auto _ : state) {
        world.map.SetBlockAndRecompute(BlockData{}, top);
        world.map.SetBlockAndRecompute(stone, top);
    }
}
BENCHMARK(BM_BreakReplaceUnderSky)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_BreakReplaceUnderSky_DenseFloor(benchmark::State& state) {
    TestWorld blocks;
    DenseWorld world(blocks.Type("Stone"), 24);
    const BlockData stone = blocks.Data("Stone");
    const Vector3i top = GroundTop(state);
    for (auto _ : state) {
        world.SetBlockAndRecompute(BlockData{}, top);
        world.SetBlockAndRecompute(stone, top);
    }
}
BENCHMARK(BM_BreakReplaceUnderSky_DenseFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bulk sun light of one chunk column of flat ground 64 high: heights of 18 x 18 columns, then the
// seeding and the flood.
static void BM_ChunkColumnSunLight(benchmark::State& state) {
    FlatWorld world(64);
    for (auto _ : state) {
        ChunkSunLightComputer::ComputeRays(world.map, 1, 1);
        ChunkSunLightComputer::Scatter(world.map, world.columns, 1, 1);
    }
}
BENCHMARK(BM_ChunkColumnSunLight)->Unit(benchmark::kMicrosecond);

static void BM_ChunkColumnSunLight_DenseFloor(benchmark::State& state) {
    TestWorld blocks;
    DenseWorld world(blocks.Type("Stone"), 64);
    for (auto _ : state) {
        // The heights must be current before the scatter, which uses them to tell open sky from
        // shade and to choose its seeds.
        world.ComputeRays(1, 1);
        world.ScatterColumn(1, 1);
    }
}
BENCHMARK(BM_ChunkColumnSunLight_DenseFloor)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
