// Peoples the world around the player with wild creatures and ball packs: a first batch when the
// world is ready, then one creature every 20 seconds until every species is caught. Each species
// is in exactly one place: the may-spawn list, the world, or the collection. The number of
// creatures in the world is saved ("CountInWorld") so the next start brings back as many.
//
// Places are drawn on high ground (top block above 50) near the player. Over a sea or a plain
// that lies too low a draw may find nothing for a long time, so each frame tries a bounded number
// of candidates and carries what it could not place over to the next frames.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/CatchLinks.h"
#include "creatures/Species.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "voxel/Vector3i.h"

class Map;

class SpawnController : public engine::Component {
public:
    static constexpr int kFirstBatch = 10;
    static constexpr int kFirstPacks = 3;
    static constexpr int kFindReward = 13;   // the find-creatures reward's request
    static constexpr int kRewardPacks = 2;
    static constexpr float kEverySeconds = 20.0f;
    static constexpr int kMinTop = 50;       // a place must stand higher than this
    static constexpr float kCreatureLift = 1.0f;
    static constexpr float kPackLift = 0.697f;
    static constexpr int kAttemptsPerFrame = 256;

    SpawnController();

    std::vector<std::string> quibbet_in_world;
    std::array<std::string, Species::kCount> All_zindle;
    std::vector<std::string> quibbet_may_to_spawn;
    engine::Vector3 rand_vc{0.0f};
    engine::Ref<engine::SceneObject> player;
    engine::Ref<Map> map;
    engine::Ref<CreatureBag> bag;
    std::array<engine::Template, Species::kCount> ZINDLES;
    engine::Template balls_pack;
    // Whether the world builder has built the column of a cell (x, z); nothing: every column
    // counts as built. A column still being generated has no true top yet.
    std::function<bool(int x, int z)> columnBuilt;

    void FirstSpawn();
    void SpawnPoZakazu(int count);
    void SpawnBalls(int count);
    void DeleteFromWorld(std::string_view name);
    void ThisQuibbetIsCatched(std::string_view name);
    void ZAPIS();
    // A chunk column the world builder gave back: the creatures and ball packs standing on it
    // leave as a despawn would (a creature in a catch stays), so the counts stay right.
    void LeaveColumn(int cx, int cz);

    void OnFrame() override;   // goes on with placements carried over

    // One candidate draw (the draw itself always counts): the cell (x, top, z) when accepted.
    std::optional<Vector3i> DrawCandidate();
    // The candidate at these offsets from the player's truncated position.
    std::optional<Vector3i> CandidateAt(int dx, int dz);
    // Draws of the candidate offsets, both ends of each range included: two times in three both
    // from the near square, otherwise both from the far bands.
    static void DrawOffsets(int& dx, int& dz);
    static int NearOffset();   // -60..59
    static int FarOffset();    // 30..59 or -59..-30

    int pendingCreatures() const;
    int pendingPacks() const;

private:
    enum class Placement { Pack, Creature };

    engine::Routine SpawnEvery20Seconds();
    void Queue(Placement what, int count);
    void PlacePending();
    void PlaceCreature(Vector3i top);
    void PlacePack(Vector3i top);

    std::deque<Placement> pending_;
    int attemptFrame_ = -1;
    int attemptsLeft_ = 0;
    bool missingTemplateReported_ = false;
};
