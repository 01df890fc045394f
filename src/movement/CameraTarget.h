// Keeps a camera turned toward a target object, after everything else has moved this frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class CameraTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> m_TargetOffset;

    void OnAfterFrame() override;
};
