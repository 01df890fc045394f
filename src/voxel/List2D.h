// A dense grid of owned objects over a rectangle of integer coordinates, negative ones included;
// starts at the first written cell and grows like List3D by exactly what a write outside it needs. Holds the built flags of chunk
// columns and the chunks of the sun heights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "voxel/IndexOutOfRange.h"
#include "voxel/Vector2i.h"

template <class T>
class List2D {
public:
    List2D() = default;

    // A position below min gives a negative difference, which the cast turns into a huge unsigned
    // value, so one comparison per axis tests both bounds. With min.x = -2 and size.x = 5, x = -3
    // gives -1, read as 4294967295, and fails.
    bool IsCorrectIndex(Vector2i pos) const {
        const Vector2i d = pos - min;
        return static_cast<uint32_t>(d.x) < static_cast<uint32_t>(size.x) &&
               static_cast<uint32_t>(d.y) < static_cast<uint32_t>(size.y);
    }
    bool IsCorrectIndex(int x, int y) const { return IsCorrectIndex({x, y}); }

    T* SafeGet(Vector2i pos) { return IsCorrectIndex(pos) ? list[IndexOf(pos)].get() : nullptr; }
    const T* SafeGet(Vector2i pos) const { return IsCorrectIndex(pos) ? list[IndexOf(pos)].get() : nullptr; }
    T* SafeGet(int x, int y) { return SafeGet({x, y}); }
    const T* SafeGet(int x, int y) const { return SafeGet({x, y}); }

    T* Get(Vector2i pos) { return list[CheckedIndex(pos)].get(); }
    const T* Get(Vector2i pos) const { return list[CheckedIndex(pos)].get(); }
    T* Get(int x, int y) { return Get({x, y}); }
    const T* Get(int x, int y) const { return Get({x, y}); }

    void Set(std::unique_ptr<T> obj, Vector2i pos) { list[CheckedIndex(pos)] = std::move(obj); }
    void Set(std::unique_ptr<T> obj, int x, int y) { Set(std::move(obj), {x, y}); }

    T* AddOrReplace(std::unique_ptr<T> obj, Vector2i pos) {
        GrowToInclude(pos);
        // Taken before the move, which leaves obj null.
        T* stored = obj.get();
        Set(std::move(obj), pos);
        return stored;
    }
    T* AddOrReplace(std::unique_ptr<T> obj, int x, int y) { return AddOrReplace(std::move(obj), {x, y}); }

    void Remove(Vector2i pos) {   // the cell holds nothing again; nothing outside the box
        if (IsCorrectIndex(pos)) list[IndexOf(pos)].reset();
    }

    T& GetInstance(Vector2i pos) {
        if (T* existing = SafeGet(pos)) [[likely]] return *existing;
        return MakeInstance(pos);
    }
    T& GetInstance(int x, int y) { return GetInstance({x, y}); }

    Vector2i GetMin() const { return min; }
    Vector2i GetMax() const { return max; }

private:
    // Kept out of line so the look-up above stays small enough to inline into the light floods.
    [[gnu::noinline]] T& MakeInstance(Vector2i pos) { return *AddOrReplace(std::make_unique<T>(), pos); }

    // y runs fastest: with min (-2, 0) and size (5, 4), position (1, 2) gives 3 * 4 + 2 = 14.
    // Nothing is tested here, so the position must already be inside.
    std::size_t IndexOf(Vector2i pos) const {
        const Vector2i d = pos - min;
        return static_cast<std::size_t>(d.x) * static_cast<std::size_t>(size.y) + static_cast<std::size_t>(d.y);
    }
    std::size_t CheckedIndex(Vector2i pos) const {
        if (!IsCorrectIndex(pos)) [[unlikely]] IndexOutOfRange("List2D", {pos.x, pos.y, 0});
        return IndexOf(pos);
    }

    void GrowToInclude(Vector2i pos) {
        const bool empty = list.empty();
        const Vector2i newMin = empty ? pos : Vector2i::Min(min, pos);
        const Vector2i newMax = empty ? pos + Vector2i::one : Vector2i::Max(max, pos + Vector2i::one);
        if (newMin == min && newMax == max) return;
        List2D grown;
        grown.min = newMin;
        grown.max = newMax;
        grown.size = newMax - newMin;
        grown.list.resize(static_cast<std::size_t>(grown.size.x) * static_cast<std::size_t>(grown.size.y));
        for (int x = min.x; x < max.x; ++x)
            for (int y = min.y; y < max.y; ++y) grown.list[grown.IndexOf({x, y})] = std::move(list[IndexOf({x, y})]);
        *this = std::move(grown);
    }

    Vector2i min;
    Vector2i max;
    Vector2i size;
    std::vector<std::unique_ptr<T>> list;
};
