// Where the player starts in the game scene: the saved position "PP" (or (0, 100, 0) in a new
// world) is what the world builder loads around. With a saved position the player is put high
// above it, at height 100, so that it comes down on the terrain built under it instead of inside
// a hill, and once loading ends it is put exactly where it was saved. This is the start-up part of
// the block editor's duties; the editor itself takes it over when it exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "state/SceneState.h"

class PlayerStart : public engine::Component {
public:
    static constexpr float kHoldHeight = SceneState::kHoldHeight;

    // The saved position, read by the world builder; (0, 100, 0) when there is none.
    static inline engine::Vector3& player_save_pos = SceneState::current.player_save_pos;

    void OnCreate() override;
    engine::Routine blocks_LOADING();   // waits for the end of loading, then places the player

private:
    bool ReadSavedPosition();
};
