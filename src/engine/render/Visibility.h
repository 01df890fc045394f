// Which mesh drawers some camera sees, worked out once a frame after OnAfterFrame, the same way in
// a headless run as in a window: a drawer is visible while its mesh's box (moved into the world)
// meets the view volume of any enabled camera, far clip included. On each change its object's
// components hear OnShown or OnHidden. A drawer that is disabled, has no mesh, or sits on an
// object that is off counts as unseen (an object that is off hears nothing).
#pragma once

#include "engine/render/Frustum.h"

#include <vector>

namespace engine {

class MeshDrawer;
class Scene;

class Visibility {
public:
    static void Refresh(Scene& scene);

private:
    static bool SeenByAny(const MeshDrawer& renderer, const std::vector<Frustum>& frusta);
    static void SetVisible(MeshDrawer& renderer, bool visible, bool notify);
};

}  // namespace engine
