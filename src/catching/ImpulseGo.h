// The thrown world ball: one push of 14 along its own forward axis when it is made, then physics;
// it is gone 4 seconds (scaled) later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

class ImpulseGo : public engine::Component {
public:
    static constexpr float kImpulse = 14.0f;
    static constexpr float kLifeSeconds = 4.0f;

    engine::Ref<engine::Rigidbody> rg;
    float time_live = kLifeSeconds;

    void OnCreate() override;
    void OnFrame() override;
};
