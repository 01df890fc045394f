#include "scenes/PlayerStart.h"

#include "engine/core/SceneObject.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"

void PlayerStart::OnCreate() {
    player_save_pos = {0.0f, kHoldHeight, 0.0f};
    if (!ReadSavedPosition()) return;
    transform().SetPosition({player_save_pos.x, kHoldHeight, player_save_pos.z});
    StartRoutine(blocks_LOADING());
}

// An unreadable record is reported by the reader; the world then starts as without a save.
bool PlayerStart::ReadSavedPosition() {
    const std::optional<engine::Vector3> saved = WorldSave::LoadPlayerPosition();
    if (!saved) return false;
    player_save_pos = *saved;
    return true;
}

engine::Routine PlayerStart::blocks_LOADING() {
    co_await engine::WaitUntil{[] { return SceneState::current.load_blocks; }};
    transform().SetPosition(player_save_pos);
}
