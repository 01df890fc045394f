// Holds the mesh an object draws; the MeshDrawer beside it says with which materials. Several
// holders may share one mesh.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshHolder : public Component {
public:
    MeshHolder() = default;
    explicit MeshHolder(std::shared_ptr<Mesh> mesh_) : mesh(std::move(mesh_)) {}

    std::shared_ptr<Mesh> mesh;   // none: nothing is drawn and the object is never visible
};

}  // namespace engine
