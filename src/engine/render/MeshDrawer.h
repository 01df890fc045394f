// Draws the mesh of the MeshHolder on the same object: submesh i with materials[i] (a submesh
// without a material, or whose material is missing, is not drawn). Materials are not owned: they
// belong to whoever made them (block atlases, a scene's content) and must outlive the drawer. `isVisible` is true while any
// enabled camera sees the mesh's box; its changes send OnShown / OnHidden to the object's
// components.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

enum class ShadowCastingMode { Off, On };

class MeshDrawer : public Component {
public:
    MeshDrawer();
    explicit MeshDrawer(std::vector<const Material*> materials_);
    ~MeshDrawer() override;

    // Every drawer in existence, in order of creation, any state: what visibility and drawing go
    // through instead of every object of a scene.
    static const std::vector<MeshDrawer*>& all();

    std::vector<const Material*> materials;   // one per submesh
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::Off;
    bool receiveShadows = false;

    // The first material, for objects with one submesh.
    const Material* material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(const Material* m) { materials.assign(1, m); }

    bool isVisible() const { return visible_; }

private:
    friend class Visibility;
    bool visible_ = false;

};

}  // namespace engine
