// Remembers where its object stood when the scene started and puts it back there on request
// (a control or an animation that moved it calls OsnovaNA).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

class OsnovaNaMesto : public engine::Component {
public:
    void OnCreate() override;
    void OsnovaNA();

    engine::Vector3 start_pos_osnovi{0.0f};
};
