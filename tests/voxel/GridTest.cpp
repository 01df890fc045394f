/*
 * Checks the growable grids List3D and List2D, and the chunked maps Map3D and Map2D that answer a
 * default where no chunk exists. A list covers a box with an inclusive minimum and an exclusive
 * maximum: AddOrReplace and GetInstance may widen it, SafeGet answers null for a cell that is
 * outside or empty, and Get and Set stop the program outside it. The maps split a coordinate into
 * a chunk of 16 cells per side and a local cell from 0 to 15, and reading creates no chunk.
 */
#include <gtest/gtest.h>

#include "voxel/List2D.h"
#include "voxel/List3D.h"
#include "voxel/Map2D.h"
#include "voxel/Map3D.h"

namespace {
struct Item {
    int value = 0;
};
std::unique_ptr<Item> MakeItem(int value) { return std::make_unique<Item>(Item{value}); }
}  // namespace

TEST(List3D, NewListCoversNothing) {
    List3D<Item> list;
    EXPECT_FALSE(list.IsCorrectIndex({0, 0, 0}));
    EXPECT_EQ(list.SafeGet({0, 0, 0}), nullptr);
    EXPECT_EQ(list.SafeGet({-3, 7, 1}), nullptr);
}

TEST(List3D, GrowsByExactlyTheBoxTheWriteNeeds) {
    struct Case { Vector3i pos, min, max; };
    List3D<Item> list;
    int value = 0;
    // The four writes share one list, so each expected box is the union of the previous box and
    // the new cell. The second write, at (2, -1, 1), pulls min to (2, -2, 1) and raises only
    // max.y, from -1 to 0, because max is one past the last cell.
    for (auto [pos, min, max] : {Case{{5, -2, 3}, {5, -2, 3}, {6, -1, 4}}, {{2, -1, 1}, {2, -2, 1}, {6, 0, 4}},
                                 {{-3, 7, 0}, {-3, -2, 0}, {6, 8, 4}}, {{0, 0, 9}, {-3, -2, 0}, {6, 8, 10}}}) {
        SCOPED_TRACE(pos);
        list.AddOrReplace(MakeItem(++value), pos);
        EXPECT_EQ(list.GetMin(), min);
        EXPECT_EQ(list.GetMax(), max);
        EXPECT_EQ(list.GetSize(), max - min);
    }
    // Every earlier element kept its coordinates through the reallocations.
    EXPECT_EQ(list.Get({5, -2, 3})->value, 1);
    EXPECT_EQ(list.Get({2, -1, 1})->value, 2);
    EXPECT_EQ(list.Get({-3, 7, 0})->value, 3);
    EXPECT_EQ(list.Get({0, 0, 9})->value, 4);
    // Inside the final box but never written: growth leaves the new cells null.
    EXPECT_EQ(list.SafeGet({0, 0, 0}), nullptr);
    EXPECT_EQ(list.GetMinY(), -2);
    EXPECT_EQ(list.GetMaxZ(), 10);
}

// Far from the origin the grid costs what it costs near it.
TEST(List3D, TheFirstWriteMakesABoxOfThatCellAlone) {
    struct Case { Vector3i cell; };
    for (auto [cell] : {Case{{5, 5, 5}}, {{1875, 3, -1875}}, {{-2, 0, 0}}}) {
        List3D<Item> list;
        list.AddOrReplace(MakeItem(1), cell);
        EXPECT_EQ(list.GetMin(), cell);
        EXPECT_EQ(list.GetMax(), cell + Vector3i::one);
        EXPECT_EQ(list.Get(cell)->value, 1);
    }
}

TEST(List3D, WriteInsideTheBoxReplacesWithoutGrowing) {
    List3D<Item> list({-2, -2, -2}, {2, 2, 2});
    list.AddOrReplace(MakeItem(1), {1, 1, 1});
    list.AddOrReplace(MakeItem(2), {1, 1, 1});
    EXPECT_EQ(list.GetMin(), Vector3i(-2, -2, -2));
    EXPECT_EQ(list.GetMax(), Vector3i(2, 2, 2));
    EXPECT_EQ(list.Get({1, 1, 1})->value, 2);
}

TEST(List3D, GetInstanceMakesOneObjectPerCell) {
    List3D<Item> list;
    Item& first = list.GetInstance({-1, 4, 2});
    first.value = 9;
    // Compares addresses, not values: a second call must hand back the object made by the first,
    // or the 9 stored in it would be lost.
    EXPECT_EQ(&list.GetInstance({-1, 4, 2}), &first);
    EXPECT_EQ(list.GetInstance(-1, 4, 2).value, 9);
}

TEST(List3D, GetInstanceFillsACellInsideTheBoxThatHoldsNothing) {
    List3D<Item> list;
    list.AddOrReplace(MakeItem(1), {3, 3, 3});
    EXPECT_EQ(list.SafeGet({1, 1, 1}), nullptr);
    Item& made = list.GetInstance({1, 1, 1});
    EXPECT_EQ(list.SafeGet({1, 1, 1}), &made);
}

TEST(List3DDeathTest, ReadOutsideTheBoxStops) {
    List3D<Item> list({0, 0, 0}, {2, 2, 2});
    // The maximum is exclusive, so x = 2 is the first index past a box that ends at 2.
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the list
    // here survives for the next check.
    EXPECT_DEATH(list.Get({2, 0, 0}), "index out of range");
    EXPECT_DEATH(list.Set(MakeItem(1), {-1, 0, 0}), "index out of range");
}

TEST(List2D, GrowsLikeList3D) {
    List2D<Item> list;
    EXPECT_FALSE(list.IsCorrectIndex(0, 0));
    list.AddOrReplace(MakeItem(1), {3, -2});
    EXPECT_EQ(list.GetMin(), Vector2i(3, -2));
    EXPECT_EQ(list.GetMax(), Vector2i(4, -1));
    list.AddOrReplace(MakeItem(2), {-1, 5});
    EXPECT_EQ(list.GetMin(), Vector2i(-1, -2));
    EXPECT_EQ(list.GetMax(), Vector2i(4, 6));
    EXPECT_EQ(list.Get(3, -2)->value, 1);
    EXPECT_EQ(list.Get(-1, 5)->value, 2);
    // Cell (0, 0) lies in the box but is still empty. Whichever argument is evaluated first makes
    // the object and the other must find it.
    EXPECT_EQ(&list.GetInstance(0, 0), &list.GetInstance(0, 0));
}

TEST(Map3D, ReadsCreateNothingAndNegativeCoordinatesFloor) {
    Map3D<uint8_t> map(0);
    EXPECT_EQ(map.Get(-1, 0, -17), 0);
    EXPECT_EQ(map.GetChunk(-1, 0, -2), nullptr);
    map.Set(7, -1, 0, -17);
    // Flooring gives -1 = -1 * 16 + 15 and -17 = -2 * 16 + 15, so the cell is local (15, 0, 15) of
    // chunk (-1, 0, -2).
    const Chunk3D<uint8_t>* chunk = map.GetChunk(-1, 0, -2);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->Get(15, 0, 15), 7);
    EXPECT_EQ(map.Get(-1, 0, -17), 7);
    EXPECT_EQ(map.Get(-2, 0, -17), 0);
}

TEST(Map3D, AnswersItsDefaultWhereNoChunkExists) {
    Map3D<uint8_t> map(9);
    EXPECT_EQ(map.Get(100, 3, -100), 9);
    map.Set(1, 0, 0, 0);
    EXPECT_EQ(map.Get(1, 0, 0), 0);     // inside a written chunk: the cell's own 0
    EXPECT_EQ(map.Get(16, 0, 0), 9);
}

TEST(Map2D, ColumnOfAnUnwrittenChunkReadsTheDefault) {
    Map2D<int16_t> map(-5);
    map.Set(3, 15, 15);
    map.Set(4, 32, 0);
    EXPECT_EQ(map.Get(15, 15), 3);
    // The default stands for a missing chunk, not a missing cell: chunk (0, 0) exists through the
    // write at (15, 15), so its untouched cells read 0, not -5.
    EXPECT_EQ(map.Get(14, 15), 0);
    EXPECT_EQ(map.Get(16, 15), -5);    // chunk (1, 0) lies between two written chunks
    EXPECT_EQ(map.Get(-1, 0), -5);
    EXPECT_EQ(map.GetChunk(1, 0), nullptr);
    ASSERT_NE(map.GetChunk(2, 0), nullptr);
    EXPECT_EQ(map.GetChunk(2, 0)->Get(0, 0), 4);
}

TEST(Chunk3DDeathTest, LocalAccessOutside0To15Stops) {
    Chunk3D<uint8_t> chunk;
    EXPECT_EQ(chunk.Get(15, 15, 15), 0);
    EXPECT_DEATH(chunk.Get(16, 0, 0), "index out of range");
    EXPECT_DEATH(chunk.Set(1, 0, -1, 0), "index out of range");
}
