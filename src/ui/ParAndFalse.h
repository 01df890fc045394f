// Puts its object under `gm`, an object the scene chose, when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParAndFalse : public engine::Component {
public:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> gm;
};
