// Which mesh renderers some camera sees, worked out once a frame after LateUpdate, the same way in
// a headless run as in a window: a renderer is visible while its mesh's box (moved into the world)
// meets the view volume of any enabled camera, far clip included. On each change its object's
// components hear OnBecameVisible or OnBecameInvisible. A renderer that is disabled, has no mesh,
// or sits on an inactive object counts as unseen (an inactive object hears nothing).
#pragma once

#include "engine/render/Frustum.h"

#include <vector>

namespace engine {

class MeshRenderer;
class Scene;

class Visibility {
public:
    static void Update(Scene& scene);

private:
    static bool SeenByAny(const MeshRenderer& renderer, const std::vector<Frustum>& frusta);
    static void SetVisible(MeshRenderer& renderer, bool visible, bool notify);
};

}  // namespace engine
