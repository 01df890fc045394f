/*
 * Reparents the object at creation; without `gm` its parent stays unchanged.
 */
#include "ui/ParAndFalse.h"

#include "engine/core/SceneObject.h"

void ParAndFalse::OnCreate() {
    if (engine::SceneObject* parent = gm.get()) transform().SetParent(&parent->transform());
}
