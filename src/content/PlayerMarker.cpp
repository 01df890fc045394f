/*
 * Builds a flat marker from coloured triangles and hangs it on the player, so that it moves and
 * turns with them. FlatShapes gathers the triangles, MarkerMesh lays out two discs and an arrow
 * with it once, and Build gives that shared mesh to each marker it creates. The colours are stored
 * in the vertices, so one material serves the whole picture.
 */
#include "content/PlayerMarker.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

using engine::Color;
using engine::Vector3;

namespace {

// Flat triangles at height y, each one drawn from above and below alike.
class FlatShapes {
public:
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float y, Color colour) {
        // The second pass swaps two corners and so reverses the winding, which keeps the triangle
        // visible from the other side when back faces are culled. The y of a flat point becomes z
        // in the mesh.
        for (const auto& corners : {std::array{a, b, c}, std::array{a, c, b}}) {
            const int first = static_cast<int>(vertices_.size());
            for (engine::Vector2 p : corners) {
                vertices_.push_back({p.x, y, p.y});
                colours_.push_back(colour);
            }
            for (int i = 0; i < 3; ++i) triangles_.push_back(first + i);
        }
    }
    void Disc(float radius, float y, Color colour) {
        constexpr int kSides = 24;
        for (int i = 0; i < kSides; ++i) {
            // Angles run from +z toward +x in steps of 15 degrees; the last slice ends at the full
            // turn and closes the disc.
            const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
            Triangle({0, 0}, {radius * std::sin(a0), radius * std::cos(a0)},
                     {radius * std::sin(a1), radius * std::cos(a1)}, y, colour);
        }
    }
    std::shared_ptr<engine::Mesh> Mesh() const {
        auto mesh = std::make_shared<engine::Mesh>("PlayerMarker");
        mesh->SetVertices(vertices_);
        mesh->SetNormals(std::vector<Vector3>(vertices_.size(), Vector3(0, 1, 0)));
        mesh->SetUVs(std::vector<engine::Vector2>(vertices_.size(), engine::Vector2(0.5f)));
        mesh->SetColors(colours_);
        mesh->SetSubMeshCount(1);
        mesh->SetTriangles(triangles_, 0);
        return mesh;
    }

private:
    std::vector<Vector3> vertices_;
    std::vector<Color> colours_;
    std::vector<int> triangles_;
};

std::shared_ptr<engine::Mesh> MarkerMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        FlatShapes shapes;
        const float r = PlayerMarker::kRadius;
        shapes.Disc(r, 0.0f, Color::white());
        // Each layer lies 0.04 above the one below, so they don't fight over depth. With a radius
        // of 1.6 this disc reaches 1.312 and leaves a rim of about 0.29.
        shapes.Disc(r * 0.82f, 0.04f, {0.85f, 0.12f, 0.10f, 1.0f});
        // The arrow along +z: where the player looks.
        const Color yellow{1.0f, 0.88f, 0.15f, 1.0f};
        shapes.Triangle({0.0f, r * 0.72f}, {r * 0.52f, -r * 0.05f}, {-r * 0.52f, -r * 0.05f}, 0.08f, yellow);
        // The shaft, two triangles making a rectangle, starts where the head ends, so the two
        // don't overlap at their common height.
        shapes.Triangle({-r * 0.2f, -r * 0.05f}, {r * 0.2f, -r * 0.05f}, {r * 0.2f, -r * 0.6f}, 0.08f, yellow);
        shapes.Triangle({-r * 0.2f, -r * 0.05f}, {r * 0.2f, -r * 0.6f}, {-r * 0.2f, -r * 0.6f}, 0.08f, yellow);
        return shapes.Mesh();
    }();
    return mesh;
}

}  // namespace

engine::SceneObject& PlayerMarker::Build(engine::Scene& scene, engine::Transform& player) {
    // Static because the drawer is given only its address, and the markers share it.
    static const engine::Material material(engine::ShaderKind::Unlit);   // no light, no fog: always bright
    engine::SceneObject& marker = scene.CreateObject("PlayerMarker", &player);
    marker.transform().SetLocalPosition({0.0f, kHeight, 0.0f});
    marker.Add<engine::MeshHolder>(MarkerMesh());
    marker.Add<engine::MeshDrawer>().SetMaterial(&material);
    marker.SetOn(false);
    return marker;
}
