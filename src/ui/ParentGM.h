// Puts its object under the scene object tagged "GameController" when the scene starts, so HUD
// pieces made elsewhere hear the pause manager's broadcasts with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParentGM : public engine::Component {
public:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> gm;
};
