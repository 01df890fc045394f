// Everything of a world that is kept between runs, in one place: the keys of the preferences
// store, the records they hold, the noise seeds the terrain is made from, and the one place where
// a whole world save or a new-world wipe happens, as one transaction.
//
// A world is never stored block by block: the seeds, the tree decisions, each chunk's list of the
// player's edits and the player's position are enough to build the same world again.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "state/BlocksInfo.h"
#include "state/MyBlocks.h"
#include "state/MyTrees.h"
#include "state/PosPlayer.h"

// The two seeds of a world: the 2D one shifts the height noises, the 3D one makes the gradient of
// the material and cave noises.
struct WorldSeeds {
    engine::Vector2 rand_vect2{0.0f, 0.0f};
    float rand_coef = 0.0f;
};

// A whole world cell, as a saved edit names it.
struct SavedCell {
    int x = 0, y = 0, z = 0;
    bool operator==(const SavedCell&) const = default;
};

// Where the player starts in a saved world. A saved place that is no place on the land (members
// missing, below the world's bottom) starts the player on the surface of its column: they come
// down onto it from above, as in a new world.
struct SavedPlace {
    engine::Vector3 position{0.0f};
    bool onSurface = false;   // only position.x and position.z count
    bool operator==(const SavedPlace&) const = default;
};

class WorldSave {
public:
    static constexpr std::string_view kPlayerPosition = "PP";
    static constexpr std::string_view kTrees = "Trees";
    static constexpr std::string_view kSeed3D = "First";
    static constexpr std::string_view kSeed2DX = "First1";
    static constexpr std::string_view kSeed2DY = "First2";
    static constexpr std::string_view kStartSize = "StartSize";
    static constexpr std::string_view kRate = "Rate";   // not the world's, but kept across new worlds

    // The world ends this many blocks from the origin on x and on z: saved positions and edits
    // beyond it are not taken, and the player is held inside it. (The chunk grids span from the
    // origin to the farthest chunk, so a position far out would cost memory without bound.)
    static constexpr int kWorldBorder = 30000;
    // Nothing is kept at or above this height (32 chunk layers), nor below y = 0.
    static constexpr int kWorldTop = 512;
    // The world sizes a world can be built with (the menu offers 3 to 5; 0 loads one column).
    static constexpr int kMaxStartSize = 5;

    static bool InsideWorld(engine::Vector3 position);            // finite, on or inside the border
    static engine::Vector3 ClampToWorld(engine::Vector3 position);   // finite values only

    // "(" + cx + " " + cy + " " + cz + ")": a chunk's edit list key, also its renderer's name.
    static std::string ChunkKey(int cx, int cy, int cz);

    // A stored seed of exactly 0 (both halves, for the 2D one) means none yet: one is drawn from
    // the engine's generator and stored. The 2D seed is drawn before the 3D one. A stored seed
    // that cannot make terrain (3D not in (0, 1], 2D halves not finite or beyond -100..100) is
    // replaced the same way, with a warning.
    static WorldSeeds LoadOrCreateSeeds();
    static engine::Vector2 LoadOrCreateSeed2D();
    static float LoadOrCreateSeed3D();

    // 0 when the menu never chose one; outside 0..kMaxStartSize it is clamped, with a warning.
    static int StartSize();

    // Unreadable saved text is reported by the reader, kept aside (KeepAside) and reads as nothing. Records that hold
    // values no world can have (not finite, beyond the border) are reported once and left out
    // (trees) or brought inside the border (the player); the text in the store stays as it is.
    static std::optional<MyTrees> LoadTrees();
    static void SaveTrees(const MyTrees& trees);
    static std::optional<SavedPlace> LoadPlayerPosition();
    static std::optional<SavedPlace> ReadPlayerPosition(const std::string& text);   // of "PP"
    static std::string SavePlayerPosition(engine::Vector3 position);   // the text written
    static bool HasChunkEdits(std::string_view key);
    // The list as saved; the replay checks each record's cell (CellOfEdit).
    static std::optional<MyBlocks> LoadChunkEdits(std::string_view key);
    static void SaveChunkEdits(std::string_view key, const std::vector<BlocksInfo>& edits);
    // The world cell of a saved edit (each coordinate truncated toward zero), or nothing when it
    // is not a cell of the world.
    static std::optional<SavedCell> CellOfEdit(const BlocksInfo& edit);
    // The chunk layers cy of column (cx, cz) that have a saved edit list, lowest first.
    static std::vector<int> SavedChunkLayers(int cx, int cz);

    // A saved text that cannot be read is kept under key + ".unreadable" (then "-2", "-3", ...)
    // before anything replaces it, once per text, and said; nothing when no name was free.
    static std::optional<std::string> KeepAside(std::string_view key, std::string_view text);

    // Runs `writes` (the save-all, the application-pause save) inside one transaction of the
    // store: they land together or not at all, so a crash in the middle leaves the previous save
    // whole. False when they did not land.
    static bool SaveWorld(const std::function<void()>& writes);
    // A new world: every key of the store, seeds included, goes at once.
    static bool WipeAll();
    // A new world from the main menu: every key goes except the integer settings named, which
    // keep their values (one that was missing stays missing). One transaction: should it fail
    // half-way, the old world is all there. `firstWrites` (the new world's own settings) run in the
    // same transaction, after the kept values are back. False when the wipe did not land.
    static bool WipeAllBut(std::initializer_list<std::string_view> keptIntegers,
                           const std::function<void()>& firstWrites = {});
};
