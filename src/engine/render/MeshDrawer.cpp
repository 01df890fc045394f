/*
 * Keeps the list behind all(): both constructors append the drawer and the destructor erases it,
 * so the rest stay in order of creation.
 */
#include "engine/render/MeshDrawer.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<MeshDrawer*>& Everyone() {
    // Built on first use, so even a drawer constructed during static initialisation finds it
    // ready.
    static std::vector<MeshDrawer*> drawers;
    return drawers;
}

}  // namespace

MeshDrawer::MeshDrawer() { Everyone().push_back(this); }

MeshDrawer::MeshDrawer(std::vector<const Material*> materials_) : materials(std::move(materials_)) {
    Everyone().push_back(this);
}

MeshDrawer::~MeshDrawer() { std::erase(Everyone(), this); }

const std::vector<MeshDrawer*>& MeshDrawer::all() { return Everyone(); }

}  // namespace engine
