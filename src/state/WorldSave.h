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

class WorldSave {
public:
    static constexpr std::string_view kPlayerPosition = "PP";
    static constexpr std::string_view kTrees = "Trees";
    static constexpr std::string_view kSeed3D = "First";
    static constexpr std::string_view kSeed2DX = "First1";
    static constexpr std::string_view kSeed2DY = "First2";
    static constexpr std::string_view kStartSize = "StartSize";
    static constexpr std::string_view kRate = "Rate";   // not the world's, but kept across new worlds

    // "(" + cx + " " + cy + " " + cz + ")": a chunk's edit list key, also its renderer's name.
    static std::string ChunkKey(int cx, int cy, int cz);

    // A stored seed of exactly 0 (both halves, for the 2D one) means none yet: one is drawn from
    // the engine's generator and stored. The 2D seed is drawn before the 3D one.
    static WorldSeeds LoadOrCreateSeeds();
    static engine::Vector2 LoadOrCreateSeed2D();
    static float LoadOrCreateSeed3D();

    static int StartSize();   // 0 when the menu never chose one

    // Unreadable saved text is reported by the reader and reads as nothing.
    static std::optional<MyTrees> LoadTrees();
    static void SaveTrees(const MyTrees& trees);
    static std::optional<engine::Vector3> LoadPlayerPosition();
    static std::string SavePlayerPosition(engine::Vector3 position);   // the text written
    static std::optional<MyBlocks> LoadChunkEdits(std::string_view key);
    static void SaveChunkEdits(std::string_view key, const std::vector<BlocksInfo>& edits);

    // Runs `writes` (the save-all, the application-pause save) inside one transaction of the
    // store: they land together or not at all, so a crash in the middle leaves the previous save
    // whole. False when they did not land.
    static bool SaveWorld(const std::function<void()>& writes);
    // A new world: every key of the store, seeds included, goes at once.
    static bool WipeAll();
    // A new world from the main menu: every key goes except the integer settings named, which
    // keep their values (one that was missing stays missing). One transaction: should it fail
    // half-way, the old world is all there. False when the wipe did not land.
    static bool WipeAllBut(std::initializer_list<std::string_view> keptIntegers);
};
