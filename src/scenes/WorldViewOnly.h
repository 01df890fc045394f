// On a thing drawn in the world view alone (the block outline, the ball in the hand): its meshes
// are drawn only while the game runs with nothing over the world view (SceneState's
// WorldViewClear), never through the pause screen, the block picker, the bag or the catching view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/render/MeshDrawer.h"
#include "state/SceneState.h"

class WorldViewOnly : public engine::Component {
public:
    static bool Shown() { return engine::Time::timeScale > 0.0f && SceneState::current.WorldViewClear(); }
    void OnAfterFrame() override {
        const bool shown = Shown();
        for (engine::MeshDrawer* drawer : object().GetAll<engine::MeshDrawer>()) drawer->enabled = shown;
    }
};
