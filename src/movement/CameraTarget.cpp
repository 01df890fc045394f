#include "movement/CameraTarget.h"

#include "engine/core/Transform.h"

void CameraTarget::LateUpdate() {
    if (m_TargetOffset) transform().LookAt(*m_TargetOffset);
}
