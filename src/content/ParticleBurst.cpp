/*
 * Simulates a fixed pool of particles and turns the live ones into a single mesh of small cubes.
 * OnCreate sets up the mesh, the drawing components and the pool; each frame with time on the
 * clock then ages and moves the particles, rebuilds the mesh and decides whether the effect is
 * over. A particle counts as live while its age is below its life, and the frame step, the rebuild
 * and the live count all rest on that one test.
 */
#include "content/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

using engine::Vector3;

ParticleBurst::ParticleBurst(Settings settings) : settings_(settings) {}

void ParticleBurst::OnCreate() {
    mesh_ = std::make_shared<engine::Mesh>("Particles");
    mesh_->SetSubMeshCount(1);
    engine::MeshHolder* holder = Get<engine::MeshHolder>();
    if (!holder) holder = &object().Add<engine::MeshHolder>();
    holder->mesh = mesh_;
    engine::MeshDrawer* drawer = Get<engine::MeshDrawer>();
    if (!drawer) drawer = &object().Add<engine::MeshDrawer>();
    // The drawer gets a pointer to a member, so the material lasts only as long as this component.
    drawer->SetMaterial(&material_);
    // A negative count becomes an empty pool; a burst without particles then ends on its first
    // frame with time on the clock.
    particles_.resize(static_cast<std::size_t>(std::max(settings_.count, 0)));
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Emit(particles_[i]);
        // A flow starts with its particles spread over their lives, so it is full at once.
        if (settings_.kind == Kind::Flow) particles_[i].age = particles_[i].life * static_cast<float>(i) / static_cast<float>(particles_.size());
    }
    Rebuild();
}

void ParticleBurst::Emit(Particle& p) const {
    p.age = 0.0f;
    p.life = settings_.life * engine::Random::Range(0.7f, 1.0f);
    p.colour = engine::Color::Lerp(settings_.first, settings_.second, engine::Random::value());
    if (settings_.kind == Kind::Burst) {
        p.at = Vector3(0.0f);
        p.velocity = engine::Random::onUnitSphere() * (settings_.speed * engine::Random::Range(0.4f, 1.0f));
    } else {
        const float angle = engine::Random::Range(0.0f, 2.0f * engine::Maths::PI);
        const float r = settings_.radius * engine::Random::Range(0.8f, 1.0f);
        p.at = {std::cos(angle) * r, engine::Random::Range(0.0f, 0.3f), std::sin(angle) * r};
        // The sideways part is at right angles to the radius, so particles circle off as they
        // rise: at angle 0 one starts on +x and drifts toward +z at 0.6.
        p.velocity = {-std::sin(angle) * 0.6f, settings_.rise * engine::Random::Range(0.7f, 1.0f), std::cos(angle) * 0.6f};
    }
}

int ParticleBurst::alive() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const Particle& p) { return p.age < p.life; }));
}

void ParticleBurst::OnFrame() {
    const float dt = engine::Time::frameTime;
    if (dt <= 0.0f) return;
    age_ += dt;
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        if (settings_.kind == Kind::Burst) p.velocity.y -= settings_.gravity * dt;
        p.at += p.velocity * dt;
        // A flow particle is renewed in the very step it dies, since the test above skips it from
        // then on.
        if (settings_.kind == Kind::Flow && p.age >= p.life && age_ < settings_.longest) Emit(p);
    }
    Rebuild();
    const bool over = settings_.kind == Kind::Burst ? alive() == 0 : age_ >= settings_.longest;
    // The end of a flow is a matter of time alone, so particles still in the air vanish with the
    // object.
    if (over && !object().destroyed()) Destroy(object());
}

// Each live particle is a cube that shrinks as it ages, placed in the object's own axes so that it
// moves in the world's.
void ParticleBurst::Rebuild() {
    vertices_.clear();
    colours_.clear();
    triangles_.clear();
    const engine::Quaternion toLocal = engine::Maths::Inverse(transform().Rotation());
    static constexpr int kFaces[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6}, {0, 4, 7, 3}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (const Particle& p : particles_) {
        if (p.age >= p.life) continue;
        // Half the edge, falling evenly with age: size 0.08 gives 0.04 at birth, 0.02 at half life
        // and nearly 0 at the end.
        const float h = 0.5f * settings_.size * (1.0f - p.age / p.life);
        const Vector3 c = toLocal * p.at;
        const Vector3 k[8] = {c + Vector3(-h, -h, -h), c + Vector3(h, -h, -h), c + Vector3(h, h, -h), c + Vector3(-h, h, -h),
                              c + Vector3(-h, -h, h),  c + Vector3(h, -h, h),  c + Vector3(h, h, h),  c + Vector3(-h, h, h)};
        for (const auto& face : kFaces) {
            // Each face has four corners of its own, so a cube takes 24 vertices and 36 indices.
            const int first = static_cast<int>(vertices_.size());
            for (int i : face) {
                vertices_.push_back(k[i]);
                colours_.push_back(p.colour);
            }
            for (int i : {0, 1, 2, 0, 2, 3}) triangles_.push_back(first + i);
        }
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colours_);
    mesh_->SetTriangles(triangles_, 0);
}
