/*
 * Gathers the view volumes of the scene's running cameras, then tests each drawer's world box
 * against them. The result is kept in the drawer itself, and its object's components are called
 * only when it changes. Drawers and cameras of other scenes are passed over.
 */
#include "engine/render/Visibility.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

namespace engine {

void Visibility::Refresh(Scene& scene) {
    static std::vector<Frustum> frusta;   // kept between frames: no allocation once warm
    frusta.clear();
    for (Camera* camera : Camera::allCameras())
        if (camera->IsRunning() && &camera->object().scene() == &scene)
            frusta.push_back(Frustum::Of(*camera));

    // By index: a drawer's OnShown or OnHidden may make or remove others.
    const std::vector<MeshDrawer*>& drawers = MeshDrawer::all();
    for (std::size_t i = 0; i < drawers.size(); ++i) {
        MeshDrawer& renderer = *drawers[i];
        SceneObject& object = renderer.object();
        if (&object.scene() != &scene) continue;
        const bool active = object.IsOn();
        // The cheap tests come first, so a drawer that is off costs no matrix or box work.
        const bool seen = active && renderer.enabled && SeenByAny(renderer, frusta);
        SetVisible(renderer, seen, active);
    }
}

bool Visibility::SeenByAny(const MeshDrawer& renderer, const std::vector<Frustum>& frusta) {
    const MeshHolder* filter = renderer.Get<MeshHolder>();
    if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0) return false;
    const Bounds world = TransformBounds(filter->mesh->bounds(),
                                         renderer.transform().localToWorldMatrix());
    // One camera is enough; with no running camera the list is empty and the drawer counts as
    // unseen.
    for (const Frustum& frustum : frusta)
        if (frustum.Intersects(world)) return true;
    return false;
}

void Visibility::SetVisible(MeshDrawer& renderer, bool visible, bool notify) {
    if (renderer.visible_ == visible) return;
    // Stored before the calls below, so a callback that gets here again with the same answer stops
    // at the test above.
    renderer.visible_ = visible;
    if (!notify) return;
    SceneObject& object = renderer.object();
    for (std::size_t c = 0; c < object.componentCount(); ++c) {
        Component& component = object.componentAt(c);
        if (component.destroyed()) continue;
        if (visible) component.OnShown();
        else component.OnHidden();
    }
}

}  // namespace engine
