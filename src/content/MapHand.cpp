#include "content/MapHand.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Maths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "ui/MapAnimEndStart.h"
#include "ui/MapView.h"
#include "ui/anima.h"

using engine::Maths;
using engine::Quaternion;
using engine::Vector3;

namespace {

// One submesh per paint, each drawn with its own material.
enum Paint { Sleeve, Skin, Paper, Land, Water, Path, Cross, kPaints };

// Boxes, each turned by its own rotation about its centre, into one mesh with a submesh per paint.
class Boxes {
public:
    Boxes() : triangles_(kPaints) {}

    void Add(Vector3 centre, Vector3 size, Paint paint, Quaternion turn = glm::identity<Quaternion>()) {
        const Vector3 h = size * 0.5f;
        auto at = [&](float x, float y, float z) { return centre + turn * Vector3(x * h.x, y * h.y, z * h.z); };
        const Vector3 c[8] = {at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1),
                              at(-1, -1, 1),  at(1, -1, 1),  at(1, 1, 1),  at(-1, 1, 1)};
        Face(c[4], c[5], c[6], c[7], turn * Vector3(0, 0, 1), paint);
        Face(c[1], c[0], c[3], c[2], turn * Vector3(0, 0, -1), paint);
        Face(c[5], c[1], c[2], c[6], turn * Vector3(1, 0, 0), paint);
        Face(c[0], c[4], c[7], c[3], turn * Vector3(-1, 0, 0), paint);
        Face(c[3], c[7], c[6], c[2], turn * Vector3(0, 1, 0), paint);
        Face(c[0], c[1], c[5], c[4], turn * Vector3(0, -1, 0), paint);
    }

    std::shared_ptr<engine::Mesh> Mesh() const {
        auto mesh = std::make_shared<engine::Mesh>("MapHand");
        mesh->SetVertices(vertices_);
        mesh->SetNormals(normals_);
        mesh->SetUVs(std::vector<engine::Vector2>(vertices_.size(), engine::Vector2(0.5f)));
        mesh->SetColors(std::vector<engine::Color>(vertices_.size(), engine::Color::white()));
        mesh->SetSubMeshCount(kPaints);
        for (int p = 0; p < kPaints; ++p) mesh->SetTriangles(triangles_[static_cast<std::size_t>(p)], p);
        return mesh;
    }

private:
    // Front faces run clockwise seen from outside.
    void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Paint paint) {
        const int first = static_cast<int>(vertices_.size());
        for (const Vector3& v : {a, b, c, d}) {
            vertices_.push_back(v);
            normals_.push_back(normal);
        }
        const bool outward = glm::dot(glm::cross(b - a, c - a), normal) > 0.0f;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        std::vector<int>& list = triangles_[static_cast<std::size_t>(paint)];
        for (int i : order) list.push_back(first + (outward ? i : (i == 0 ? 0 : 4 - i)));
    }

    std::vector<Vector3> vertices_, normals_;
    std::vector<std::vector<int>> triangles_;
};

// The model in its own space: the sheet faces the camera (-z) with its centre at the origin; the
// hand grips its lower right corner from behind with the thumb in front, and the forearm runs
// down to the right, toward the viewer.
std::shared_ptr<engine::Mesh> HandMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        Boxes b;
        // The sheet, folded in three: the side panels lean back a little at the folds.
        b.Add({0.0f, 0.0f, 0.0f}, {0.12f, 0.22f, 0.004f}, Paper);
        b.Add({-0.118f, 0.0f, 0.008f}, {0.12f, 0.22f, 0.004f}, Paper, Maths::Euler(0, -8, 0));
        b.Add({0.118f, 0.0f, 0.008f}, {0.12f, 0.22f, 0.004f}, Paper, Maths::Euler(0, 8, 0));
        // What is drawn on it, just in front of the paper.
        b.Add({-0.02f, 0.03f, -0.004f}, {0.10f, 0.09f, 0.002f}, Land);
        b.Add({-0.13f, -0.04f, 0.004f}, {0.07f, 0.08f, 0.002f}, Land, Maths::Euler(0, -8, 0));
        b.Add({0.11f, 0.04f, 0.004f}, {0.06f, 0.10f, 0.002f}, Water, Maths::Euler(0, 8, 0));
        b.Add({0.02f, -0.06f, -0.004f}, {0.05f, 0.04f, 0.002f}, Water);
        b.Add({-0.05f, -0.03f, -0.005f}, {0.16f, 0.010f, 0.002f}, Path, Maths::Euler(0, 0, 20));
        b.Add({0.03f, 0.05f, -0.006f}, {0.035f, 0.008f, 0.002f}, Cross, Maths::Euler(0, 0, 45));
        b.Add({0.03f, 0.05f, -0.006f}, {0.035f, 0.008f, 0.002f}, Cross, Maths::Euler(0, 0, -45));
        // The hand: palm and fingers behind the sheet's lower right, the thumb over its front.
        b.Add({0.15f, -0.09f, 0.03f}, {0.075f, 0.085f, 0.04f}, Skin, Maths::Euler(0, 0, 15));
        b.Add({0.12f, -0.04f, 0.014f}, {0.07f, 0.035f, 0.02f}, Skin, Maths::Euler(0, 0, 15));
        b.Add({0.135f, -0.07f, -0.012f}, {0.026f, 0.06f, 0.02f}, Skin, Maths::Euler(0, 0, 30));
        // The forearm in its sleeve, from the wrist down and out of the view.
        b.Add({0.23f, -0.22f, -0.02f}, {0.085f, 0.24f, 0.08f}, Sleeve, Maths::Euler(-25, 0, 35));
        return b.Mesh();
    }();
    return mesh;
}

const std::vector<const engine::Material*>& HandMaterials() {
    static const std::vector<std::unique_ptr<engine::Material>> owned = [] {
        const engine::Color colours[kPaints] = {
            {0.20f, 0.33f, 0.62f, 1.0f},   // sleeve
            {0.93f, 0.72f, 0.56f, 1.0f},   // skin
            {0.95f, 0.91f, 0.78f, 1.0f},   // paper
            {0.42f, 0.68f, 0.33f, 1.0f},   // land
            {0.35f, 0.58f, 0.86f, 1.0f},   // water
            {0.62f, 0.45f, 0.27f, 1.0f},   // path
            {0.85f, 0.15f, 0.12f, 1.0f},   // the cross
        };
        std::vector<std::unique_ptr<engine::Material>> made;
        for (const engine::Color& colour : colours) {
            made.push_back(std::make_unique<engine::Material>(engine::ShaderKind::Lit));
            made.back()->color = colour;
        }
        return made;
    }();
    static const std::vector<const engine::Material*> materials = [] {
        std::vector<const engine::Material*> list;
        for (const auto& m : owned) list.push_back(m.get());
        return list;
    }();
    return materials;
}

// The sheet tilted back at rest, upright and a little turned toward the middle of the view when held.
const Quaternion kRaisedTurn = Maths::Euler(-6.0f, -14.0f, 4.0f);
const Quaternion kRestingTurn = Maths::Euler(50.0f, -20.0f, 25.0f);

void Place(engine::Transform& model, float raised) {
    const float t = raised * raised * (3.0f - 2.0f * raised);   // eased at both ends
    model.SetLocalPosition(Maths::Lerp(MapHand::kResting, MapHand::kRaised, t));
    model.SetLocalRotation(Maths::Slerp(kRestingTurn, kRaisedTurn, t));
}

}  // namespace

MapHand::Built MapHand::Build(engine::Scene& scene, engine::Transform& camera) {
    engine::SceneObject& hand = scene.CreateObject("Hand", &camera);
    engine::SceneObject& model = scene.CreateObject("Model", &hand.transform());
    model.Add<engine::MeshHolder>(HandMesh());
    model.Add<engine::MeshDrawer>(HandMaterials());
    Place(model.transform(), 0.0f);

    engine::Animator& animator = hand.Add<engine::Animator>();
    animator.AddState(anima::kRest);
    animator.AddState(kOpening, kRaiseSeconds);
    animator.AddState(anima::kClosing, kLowerSeconds);
    animator.AddTransition(anima::kRest, kOpening, {engine::Animator::WhenBool(MapView::kMapBool, true)});
    animator.AddTransition(kOpening, anima::kClosing, {engine::Animator::WhenBool(MapView::kMapBool, false)});
    animator.AddTransition(anima::kClosing, anima::kRest, {}, 1.0f);
    // How far up the map is; a close before the map was all the way up lowers it from there.
    struct Height {
        float now = 0.0f, closingFrom = 1.0f;
    };
    auto height = std::make_shared<Height>();
    engine::Transform* posed = &model.transform();
    animator.SetPose(anima::kRest, [posed, height](float) { Place(*posed, height->now = 0.0f); });
    animator.SetPose(kOpening, [posed, height](float t) { Place(*posed, height->now = t); });
    animator.OnStateEntered(anima::kClosing, [height] { height->closingFrom = height->now; });
    animator.SetPose(anima::kClosing,
                     [posed, height](float t) { Place(*posed, height->now = height->closingFrom * (1.0f - t)); });

    MapAnimEndStart& callbacks = hand.Add<MapAnimEndStart>();
    anima::AttachTo(animator, callbacks);
    return {hand, model, animator, callbacks};
}
