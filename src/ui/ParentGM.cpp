/*
 * Looks the parent up by tag; finding none leaves the object in place.
 */
#include "ui/ParentGM.h"

#include "engine/core/Scene.h"

void ParentGM::OnCreate() {
    gm = object().scene().FindTagged("GameController");
    if (engine::SceneObject* parent = gm.get()) transform().SetParent(&parent->transform());
}
