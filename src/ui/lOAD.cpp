/*
 * Loads the game scene only for colliders whose object is tagged as the player.
 */
#include "ui/lOAD.h"

#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "ui/MenuGL.h"

void lOAD::OnVolumeEntered(engine::Collider& other) {
    if (other.object().HasTag("Player")) engine::SceneLoader::Load(MenuGL::kGameScene);
}
