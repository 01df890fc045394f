/*
 * Builds the outline of a block as a mesh of twelve thin bars, one per cube edge, and puts it on a
 * new scene object. BuildMesh places the bars and Streams turns each into vertices, normals and
 * indices, which are then copied into a single submesh. Every call to Make builds its own mesh,
 * but all outlines share one material.
 */
#include "scenes/BlockOutline.h"

#include "scenes/WorldViewOnly.h"

#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

using engine::Vector3;

namespace {

// Unlit, so the outline reads the same in sunlight and in a cave.
const engine::Material& OutlineMaterial() {
    // The drawer is given a pointer to this material, so it must outlive every outline; a
    // function-local static is built once and stays until the program ends.
    static const engine::Material material = [] {
        engine::Material m(engine::ShaderKind::Unlit);
        m.name = "Block outline";
        m.color = {0.05f, 0.05f, 0.06f, 1.0f};
        return m;
    }();
    return material;
}

struct Streams {
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;

    // A box from `lo` to `hi`, every face wound both ways so it shows from any side.
    void Box(Vector3 lo, Vector3 hi) {
        const std::array<Vector3, 6> normal = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                               Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
        for (const Vector3& n : normal) {
            const int axis = n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
            // The two axes spanning the face follow cyclically: for a normal along y (1), u is z
            // (2) and v is x (0).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float side = n[axis] > 0 ? hi[axis] : lo[axis];
            const int first = static_cast<int>(vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 p;
                p[axis] = side;
                // Corners run around the rim: (lo, lo), (hi, lo), (hi, hi), (lo, hi). The index
                // list below relies on this order to split the face along the diagonal from 0 to
                // 2.
                p[u] = (corner == 1 || corner == 2) ? hi[u] : lo[u];
                p[v] = (corner >= 2) ? hi[v] : lo[v];
                vertices.push_back(p);
                normals.push_back(n);
            }
            // The last six indices repeat the first two triangles reversed. Adding first shifts
            // them to this face's own four vertices, so the second face starts at 4.
            for (int i : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) triangles.push_back(first + i);
        }
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> BlockOutline::BuildMesh() {
    Streams s;
    const float h = kHalfSize, t = kThickness;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // The signs of a and b select the four edges parallel to this axis.
        for (float a : {-h, h})
            for (float b : {-h, h}) {
                Vector3 lo, hi;
                // Lengthening the bar by t at both ends fills the cube's corners, where three bars
                // meet. Taking h as 0.5 and t as 0.02, a bar runs from -0.52 to 0.52 and is 0.04
                // thick.
                lo[axis] = -h - t;
                hi[axis] = h + t;
                lo[u] = a - t;
                hi[u] = a + t;
                lo[v] = b - t;
                hi[v] = b + t;
                s.Box(lo, hi);
            }
    }
    auto mesh = std::make_shared<engine::Mesh>("Block outline");
    mesh->SetVertices(s.vertices);
    mesh->SetNormals(s.normals);
    const std::vector<engine::Color> white(s.vertices.size(), engine::Color::white());
    mesh->SetColors(white);
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(s.triangles, 0);
    return mesh;
}

engine::SceneObject& BlockOutline::Make(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("Block cursor");
    object.Add<engine::MeshHolder>(BuildMesh());
    object.Add<engine::MeshDrawer>(std::vector<const engine::Material*>{&OutlineMaterial()});
    object.Add<WorldViewOnly>();
    return object;
}
