/*
 * Collects the view volumes of the scene's running cameras, then tests each mesh drawer's world
 * box against them and reports changes to the components beside it. The volumes must be complete
 * before the first drawer is tested.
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

    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        SceneObject& object = scene.objectAt(i);
        for (std::size_t c = 0; c < object.componentCount(); ++c) {
            auto* renderer = dynamic_cast<MeshDrawer*>(&object.componentAt(c));
            if (!renderer) continue;
            // An object that is off still has its drawers marked unseen, but passing active as
            // notify keeps that change silent. When it comes on again in view, the change to
            // visible is heard.
            const bool active = object.IsOn();
            const bool seen = active && renderer->enabled && SeenByAny(*renderer, frusta);
            SetVisible(*renderer, seen, active);
        }
    }
}

bool Visibility::SeenByAny(const MeshDrawer& renderer, const std::vector<Frustum>& frusta) {
    const MeshHolder* filter = renderer.Get<MeshHolder>();
    if (!filter || !filter->mesh || filter->mesh->vertices().empty()) return false;
    // The box is moved into the world because the frusta are tested there; one hit is enough.
    const Bounds world = TransformBounds(filter->mesh->bounds(),
                                         renderer.transform().localToWorldMatrix());
    for (const Frustum& frustum : frusta)
        if (frustum.Intersects(world)) return true;
    return false;
}

void Visibility::SetVisible(MeshDrawer& renderer, bool visible, bool notify) {
    // Only a change goes further, so handlers are not called each frame. The flag is set before
    // they run, so they already find the new state.
    if (renderer.visible_ == visible) return;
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
