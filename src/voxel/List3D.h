// A dense grid of owned objects over a box of integer coordinates, negative ones included. The box
// starts empty, is the first written cell alone (not a span from the origin: a world entered at
// 30,000 costs what one entered at 0 does), and grows, by reallocation and a whole copy, by exactly
// what a write outside it needs; it never shrinks. Holds the world's chunks and the chunks of the light maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "voxel/IndexOutOfRange.h"
#include "voxel/Vector3i.h"

template <class T>
class List3D {
public:
    List3D() = default;
    List3D(Vector3i min, Vector3i max) : min(min), max(max), size(max - min), list(Volume(max - min)) {}

    bool IsCorrectIndex(Vector3i pos) const {
        const Vector3i d = pos - min;
        return static_cast<uint32_t>(d.x) < static_cast<uint32_t>(size.x) &&
               static_cast<uint32_t>(d.y) < static_cast<uint32_t>(size.y) &&
               static_cast<uint32_t>(d.z) < static_cast<uint32_t>(size.z);
    }
    bool IsCorrectIndex(int x, int y, int z) const { return IsCorrectIndex({x, y, z}); }

    // The element, or nullptr when the position is outside the box or the cell holds nothing.
    T* SafeGet(Vector3i pos) { return IsCorrectIndex(pos) ? list[IndexOf(pos)].get() : nullptr; }
    const T* SafeGet(Vector3i pos) const { return IsCorrectIndex(pos) ? list[IndexOf(pos)].get() : nullptr; }
    T* SafeGet(int x, int y, int z) { return SafeGet({x, y, z}); }
    const T* SafeGet(int x, int y, int z) const { return SafeGet({x, y, z}); }

    T* Get(Vector3i pos) { return list[CheckedIndex(pos)].get(); }
    const T* Get(Vector3i pos) const { return list[CheckedIndex(pos)].get(); }
    T* Get(int x, int y, int z) { return Get({x, y, z}); }
    const T* Get(int x, int y, int z) const { return Get({x, y, z}); }

    void Set(std::unique_ptr<T> obj, Vector3i pos) { list[CheckedIndex(pos)] = std::move(obj); }
    void Set(std::unique_ptr<T> obj, int x, int y, int z) { Set(std::move(obj), {x, y, z}); }

    T* AddOrReplace(std::unique_ptr<T> obj, Vector3i pos) {
        GrowToInclude(pos);
        T* stored = obj.get();
        Set(std::move(obj), pos);
        return stored;
    }
    T* AddOrReplace(std::unique_ptr<T> obj, int x, int y, int z) { return AddOrReplace(std::move(obj), {x, y, z}); }

    // The cell holds nothing again (the box stays as it is); nothing outside the box.
    void Remove(Vector3i pos) {
        if (IsCorrectIndex(pos)) list[IndexOf(pos)].reset();
    }

    T& GetInstance(Vector3i pos) {
        if (T* existing = SafeGet(pos)) [[likely]] return *existing;
        return MakeInstance(pos);
    }
    T& GetInstance(int x, int y, int z) { return GetInstance({x, y, z}); }

    Vector3i GetMin() const { return min; }
    Vector3i GetMax() const { return max; }
    Vector3i GetSize() const { return size; }
    int GetMinX() const { return min.x; }
    int GetMinY() const { return min.y; }
    int GetMinZ() const { return min.z; }
    int GetMaxX() const { return max.x; }
    int GetMaxY() const { return max.y; }
    int GetMaxZ() const { return max.z; }

private:
    // Kept out of line so the look-up above stays small enough to inline into the light floods.
    [[gnu::noinline]] T& MakeInstance(Vector3i pos) { return *AddOrReplace(std::make_unique<T>(), pos); }

    static std::size_t Volume(Vector3i extent) {
        return static_cast<std::size_t>(extent.x) * static_cast<std::size_t>(extent.y) *
               static_cast<std::size_t>(extent.z);
    }
    std::size_t IndexOf(Vector3i pos) const {
        const Vector3i d = pos - min;
        return (static_cast<std::size_t>(d.x) * static_cast<std::size_t>(size.y) + static_cast<std::size_t>(d.y)) *
                   static_cast<std::size_t>(size.z) +
               static_cast<std::size_t>(d.z);
    }
    std::size_t CheckedIndex(Vector3i pos) const {
        if (!IsCorrectIndex(pos)) [[unlikely]] IndexOutOfRange("List3D", pos);
        return IndexOf(pos);
    }

    void GrowToInclude(Vector3i pos) {
        const bool empty = list.empty();
        const Vector3i newMin = empty ? pos : Vector3i::Min(min, pos);
        const Vector3i newMax = empty ? pos + Vector3i::one : Vector3i::Max(max, pos + Vector3i::one);
        if (newMin == min && newMax == max) return;
        List3D grown(newMin, newMax);
        for (int x = min.x; x < max.x; ++x)
            for (int y = min.y; y < max.y; ++y)
                for (int z = min.z; z < max.z; ++z)
                    grown.list[grown.IndexOf({x, y, z})] = std::move(list[IndexOf({x, y, z})]);
        *this = std::move(grown);
    }

    Vector3i min;
    Vector3i max;
    Vector3i size;   // max - min, kept so a read is one subtraction
    std::vector<std::unique_ptr<T>> list;
};
