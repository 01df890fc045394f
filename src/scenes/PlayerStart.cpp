#include "scenes/PlayerStart.h"

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "meshing/WorldLoadState.h"
#include "scenes/PosPlayer.h"

void PlayerStart::OnCreate() {
    player_save_pos = {0.0f, kHoldHeight, 0.0f};
    if (!ReadSavedPosition()) return;
    transform().SetPosition({player_save_pos.x, kHoldHeight, player_save_pos.z});
    StartRoutine(blocks_LOADING());
}

// An unreadable record is reported by the reader; the world then starts as without a save.
bool PlayerStart::ReadSavedPosition() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!prefs.HasKey("PP")) return false;
    const std::optional<PosPlayer> saved = engine::FromJson<PosPlayer>(prefs.GetString("PP"));
    if (!saved) return false;
    player_save_pos = saved->player_pos;
    return true;
}

engine::Routine PlayerStart::blocks_LOADING() {
    co_await engine::WaitUntil{[] { return WorldLoadState::load_blocks; }};
    transform().SetPosition(player_save_pos);
}
