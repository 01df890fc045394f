#include "engine/render/Visibility.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Visibility::Update(Scene& scene) {
    static std::vector<Frustum> frusta;   // kept between frames: no allocation once warm
    frusta.clear();
    for (Camera* camera : Camera::allCameras())
        if (camera->isActiveAndEnabled() && &camera->gameObject().scene() == &scene)
            frusta.push_back(Frustum::Of(*camera));

    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        GameObject& object = scene.objectAt(i);
        for (std::size_t c = 0; c < object.componentCount(); ++c) {
            auto* renderer = dynamic_cast<MeshRenderer*>(&object.componentAt(c));
            if (!renderer) continue;
            const bool active = object.activeInHierarchy();
            const bool seen = active && renderer->enabled && SeenByAny(*renderer, frusta);
            SetVisible(*renderer, seen, active);
        }
    }
}

bool Visibility::SeenByAny(const MeshRenderer& renderer, const std::vector<Frustum>& frusta) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices().empty()) return false;
    const Bounds world = TransformBounds(filter->mesh->bounds(),
                                         renderer.transform().localToWorldMatrix());
    for (const Frustum& frustum : frusta)
        if (frustum.Intersects(world)) return true;
    return false;
}

void Visibility::SetVisible(MeshRenderer& renderer, bool visible, bool notify) {
    if (renderer.visible_ == visible) return;
    renderer.visible_ = visible;
    if (!notify) return;
    GameObject& object = renderer.gameObject();
    for (std::size_t c = 0; c < object.componentCount(); ++c) {
        Component& component = object.componentAt(c);
        if (component.destroyed()) continue;
        if (visible) component.OnBecameVisible();
        else component.OnBecameInvisible();
    }
}

}  // namespace engine
