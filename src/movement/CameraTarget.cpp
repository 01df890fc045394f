/*
 * Turns this object toward its target, or leaves it alone when none is set.
 */
#include "movement/CameraTarget.h"

#include "engine/core/Transform.h"

void CameraTarget::OnAfterFrame() {
    if (m_TargetOffset) transform().LookAt(*m_TargetOffset);
}
