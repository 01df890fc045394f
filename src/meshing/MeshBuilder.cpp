/*
 * Resets the shared buffers between chunk builds and copies the finished ones into an engine mesh.
 */
#include "meshing/MeshBuilder.h"

#include "engine/render/Mesh.h"

std::vector<int>& MeshBuilder::GetIndices(int index) {
    // Growing may move the lists, so a reference from an earlier call can dangle after a higher
    // index is requested.
    if (index >= static_cast<int>(indices.size())) indices.resize(static_cast<std::size_t>(index) + 1);
    return indices[static_cast<std::size_t>(index)];
}

void MeshBuilder::Clear() {
    vertices.clear();
    uv.clear();
    normals.clear();
    colors.clear();
    // Emptied one by one, the lists keep their capacity; clearing `indices` would free them.
    for (std::vector<int>& list : indices) list.clear();
    geometry = EMPTY_GEOMETRY;
}

std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) const {
    if (vertices.empty()) return nullptr;
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetSubMeshCount(static_cast<int>(indices.size()));
    // Empty lists are passed too, keeping submesh number equal to atlas index.
    for (std::size_t i = 0; i < indices.size(); ++i) mesh->SetTriangles(indices[i], static_cast<int>(i));
    return mesh;
}
