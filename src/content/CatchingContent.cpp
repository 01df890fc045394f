/*
 * Builds the objects of the catch in code. Most functions return a template, a callable that
 * creates a fresh object in whichever scene it is given, while AddCatchingView works at once on a
 * viewpoint that already exists. The ball's mesh, material and icon are made on first use and then
 * shared by each ball or sprite that needs them. Visible parts of the balls and companions hang on
 * child objects, so that their scale and shape stay apart from the colliders on the parent.
 */
#include "content/CatchingContent.h"

#include <algorithm>
#include <cmath>

#include "catching/BallCatching.h"
#include "catching/CatchingCam.h"
#include "catching/ImpulseGo.h"
#include "content/CreatureModel.h"
#include "content/ParticleBurst.h"
#include "creatures/QuibbetPlayer.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace CatchingContent {

namespace {

// MeshDrawer is given a bare pointer to this, so the material is a function static: it outlives
// the scenes whose balls draw with it.
const engine::Material& BallMaterial() {
    static const engine::Material material(engine::ShaderKind::Unlit);
    return material;
}

// The mesh has a diameter of one, so the scale is the diameter itself: a radius of 0.15 passes
// 0.3. The scale goes on a child because scaling the ball object would also affect whatever else
// is attached to it.
void AddBallLook(SceneObject& o, float diameter) {
    SceneObject& look = o.scene().CreateObject("Look", &o.transform());
    look.transform().SetLocalScale(Vector3(diameter));
    look.Add<engine::MeshHolder>(BallMesh());
    look.Add<engine::MeshDrawer>().SetMaterial(&BallMaterial());
}

}  // namespace

// A ball of rings and segments coloured per vertex (teal above, cream below, a gold band); the
// light is baked in from above and in front, so it reads as round with the unlit shader.
std::shared_ptr<engine::Mesh> BallMesh() {
    // The lambda runs once, on the first call; later calls return the same mesh, so changing it
    // would change the look of each ball drawn with it.
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        constexpr int kRings = 12, kSegments = 18;
        std::vector<Vector3> v, n;
        std::vector<Color> c;
        std::vector<int> t;
        const Vector3 light = glm::normalize(Vector3(0.4f, 0.8f, -0.45f));
        for (int ring = 0; ring <= kRings; ++ring) {
            // Rings lie 15 degrees apart from pole to pole: ring 0 is at -90, ring 6 at 0, ring 12
            // at 90. Of these, ring 6 alone gets the gold, as its neighbours already have a dir.y
            // of about 0.26 either way; the band's visible width comes from blending between
            // rings.
            const float lat = engine::Maths::PI * (static_cast<float>(ring) / kRings - 0.5f);
            // Runs to kSegments inclusive, so the last vertex of a ring repeats the position of
            // the first and the index code needs no wrap-around. That gives 19 vertices a ring and
            // 247 in all.
            for (int seg = 0; seg <= kSegments; ++seg) {
                const float lon = 2.0f * engine::Maths::PI * static_cast<float>(seg) / kSegments;
                const Vector3 dir{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
                v.push_back(dir * 0.5f);
                n.push_back(dir);
                // Teal above, cream below, a gold band round the middle.
                const Color base = dir.y > 0.08f ? Color{0.12f, 0.55f, 0.72f, 1}
                                   : (dir.y < -0.08f ? Color{0.95f, 0.91f, 0.78f, 1} : Color{0.93f, 0.72f, 0.2f, 1});
                // Ranges from 0.55 on the side turned away from the light to 1.0 facing it; the
                // max keeps the far side from going darker than 0.55.
                const float lit = 0.55f + 0.45f * std::max(glm::dot(dir, light), 0.0f);
                c.push_back({base.r * lit, base.g * lit, base.b * lit, 1});
            }
        }
        for (int ring = 0; ring < kRings; ++ring)
            for (int seg = 0; seg < kSegments; ++seg) {
                // a is a vertex on this ring and b the one above it on the next. For ring 1, seg
                // 2, a is 21 and b is 40, giving the triangles 21, 40, 22 and 22, 40, 41. Changing
                // the order of the indices would turn the faces inside out.
                const int a = ring * (kSegments + 1) + seg, b = a + kSegments + 1;
                for (int i : {a, b, a + 1, a + 1, b, b + 1}) t.push_back(i);
            }
        auto m = std::make_shared<engine::Mesh>("Ball");
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetColors(c);
        m->SetSubMeshCount(1);
        m->SetTriangles(t, 0);
        return m;
    }();
    return mesh;
}

engine::Sprite BallIcon() {
    static const engine::Sprite icon = [] {
        constexpr int n = 64;
        auto t = std::make_shared<engine::Texture2D>(n, n, engine::Color32{0, 0, 0, 0});
        t->name = "BallIcon";
        t->filterMode = engine::FilterMode::Bilinear;
        t->mipmaps = false;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres onto -1 to 1, so the picture is symmetric: x = 0 gives about
                // -0.98 and x = 63 about 0.98. Pixels beyond radius 1 keep the transparent fill.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;   // v up
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r > 1.0f) continue;
                engine::Color32 c{20, 20, 24, 255};   // the outline
                if (r < 0.88f) {
                    if (dy > 0.11f) c = {31, 140, 184, 255};
                    else if (dy < -0.11f) c = {242, 232, 199, 255};
                    else c = {237, 184, 51, 255};
                    // A highlight up and to the left, so it reads as round.
                    const float hx = dx + 0.35f, hy = dy - 0.4f;
                    // A disc of radius 0.2, since the comparison is with the squared distance.
                    if (hx * hx + hy * hy < 0.04f) c = {235, 248, 255, 255};
                }
                t->SetPixel(x, y, c);
            }
        t->Apply();
        return engine::Sprite{t};
    }();
    return icon;
}

engine::Template CatchingCamera() {
    return [](engine::Scene& scene) -> SceneObject& {
        SceneObject& o = scene.CreateObject("CatchingCamera");
        auto& camera = o.Add<engine::Camera>();
        camera.depth = 1.0f;   // over the player's view
        camera.fieldOfView = kCatchingFieldOfView;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 120.0f;
        return o;
    };
}

engine::Template WorldBall() {
    return [](engine::Scene& scene) -> SceneObject& {
        SceneObject& o = scene.CreateObject("ZindleBall");
        o.tag = "ZindleBall";
        AddBallLook(o, kWorldBallRadius * 2.0f);
        auto& body = o.Add<engine::SphereCollider>();
        body.radius = kWorldBallRadius;
        // A second, larger sphere that reports contact without blocking: radius 0.195 around the
        // solid 0.15, so a near miss still registers.
        auto& hit = o.Add<engine::SphereCollider>();
        hit.trigger = true;
        hit.radius = kWorldBallRadius * 1.3f;
        auto& rg = o.Add<engine::Rigidbody>();
        rg.mass = kWorldBallMass;
        o.Add<ImpulseGo>();
        return o;
    };
}

// Attaches the catching parts to the viewpoint, with two balls as its children: one with physics
// for throwing and one that is looks alone. Both start switched off, and cam is given both.
void AddCatchingView(engine::Scene& scene, SceneObject& viewpoint) {
    CatchingCam& cam = viewpoint.Add<CatchingCam>();
    cam.enabled = false;   // only between the camera's arrival and the end of the catch

    SceneObject& ball = scene.CreateObject("CatchingBall", &viewpoint.transform());
    AddBallLook(ball, kCatchingBallRadius * 2.0f);
    auto& solid = ball.Add<engine::SphereCollider>();
    solid.radius = kCatchingBallRadius;
    auto& reach = ball.Add<engine::SphereCollider>();
    reach.trigger = true;
    reach.radius = kCatchingBallReach;
    auto& rg = ball.Add<engine::Rigidbody>();
    rg.mass = kCatchingBallMass;
    rg.linearDrag = kCatchingBallDrag;
    BallCatching& catching = ball.Add<BallCatching>();
    // The resting place is read from the component just added, so BallCatching must be there
    // first. The idle ball below uses the same value, which makes the two coincide.
    ball.transform().SetLocalPosition(catching.start_pos);
    ball.SetOn(false);
    cam.ball_rg = ball;

    SceneObject& idle = scene.CreateObject("IdleBall", &viewpoint.transform());
    idle.transform().SetLocalPosition(catching.start_pos);
    AddBallLook(idle, kCatchingBallRadius * 2.0f);
    idle.SetOn(false);
    cam.ball_off_on = idle;
}

engine::Template Sparkle() {
    return [](engine::Scene& scene) -> SceneObject& {
        SceneObject& o = scene.CreateObject("Sparkle");
        ParticleBurst::Settings s;
        s.kind = ParticleBurst::Kind::Burst;
        s.count = 48;
        s.life = 0.9f;
        s.speed = 3.2f;
        s.size = 0.09f;
        o.Add<ParticleBurst>(s);
        return o;
    };
}

engine::Template Aura() {
    return [](engine::Scene& scene) -> SceneObject& {
        SceneObject& o = scene.CreateObject("Aura");
        ParticleBurst::Settings s;
        s.kind = ParticleBurst::Kind::Flow;
        s.count = 70;
        s.life = 1.1f;
        s.size = 0.07f;
        s.radius = 0.55f;
        s.rise = 1.3f;
        s.first = {0.45f, 0.85f, 1.0f, 1.0f};
        s.second = {0.85f, 0.55f, 1.0f, 1.0f};
        o.Add<ParticleBurst>(s);
        return o;
    };
}

engine::Template Companion(int species) {
    // Checked here because the template dereferences the model without a test of its own. The
    // lambda captures the index by value, so it may run long after this call.
    if (!Species::IsValidIndex(species)) return {};
    return [species](engine::Scene& scene) -> SceneObject& {
        const CreatureModel& model = *CreatureModel::Of(species);
        // The floor of 0.5 keeps the capsule usable for tiny models. The radius follows the height
        // within limits: 0.5 gives 0.16, raised to 0.25; 1.0 gives 0.32; 2.0 gives 0.64, cut to
        // 0.45.
        const float height = std::max(model.WorldHeight(), 0.5f);
        const float radius = std::clamp(height * 0.32f, 0.25f, 0.45f);
        SceneObject& root = scene.CreateObject(std::string(Species::NameAt(species)));
        root.tag = "Quibbet";
        CharacterCollider& capsule = root.Add<CharacterCollider>();
        capsule.height = height;
        capsule.radius = radius;
        capsule.IsPlayer = false;
        root.Add<CharacterMotor>().moveSpeed = kCompanionSpeed;
        auto& body = root.Add<engine::CapsuleCollider>();   // what a world ball and the player's range meet
        body.trigger = true;
        body.radius = radius;
        body.height = height;
        // Lifted by half the height so that the capsule stands on the root's origin, at the feet,
        // instead of being centred on it.
        body.center = {0.0f, height * 0.5f, 0.0f};
        root.Add<QuibbetPlayer>().SetNameQuibbetPlayer(std::string(Species::NameAt(species)));
        SceneObject& look = scene.CreateObject("Model", &root.transform());
        model.Build(scene, look.transform());
        return root;
    };
}

// Slot i holds the template of species i, so callers can index by species directly.
std::array<engine::Template, Species::kCount> AllCompanions() {
    std::array<engine::Template, Species::kCount> all;
    for (int i = 0; i < Species::kCount; ++i) all[static_cast<std::size_t>(i)] = Companion(i);
    return all;
}

}  // namespace CatchingContent
