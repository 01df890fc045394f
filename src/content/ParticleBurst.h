// A small particle effect drawn with the engine's meshes: every particle is a tiny cube of its own
// colour, all of them in one mesh rebuilt each frame. A burst (the sparkle of a ball that meets a
// creature) throws its particles out at once, lets them fall and shrink, and removes its object
// when the last is gone; a flow (the aura of a creature going into the ball or a companion coming
// or going) keeps sending particles up round its object until the object is removed. Scaled time:
// both stand still while paused. Particles move in world axes whatever the object's rotation.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class ParticleBurst : public engine::Component {
public:
    enum class Kind { Burst, Flow };

    struct Settings {
        Kind kind = Kind::Burst;
        int count = 40;
        float life = 0.8f;           // seconds of one particle
        float speed = 3.0f;          // of a burst's particles, outwards
        float size = 0.08f;          // of a cube at birth
        float gravity = 4.0f;        // a burst's particles fall
        float radius = 0.6f;         // of a flow's ring
        float rise = 1.2f;           // a flow's particles go up this fast
        engine::Color first{1.0f, 0.92f, 0.35f, 1.0f};   // colours drawn between these
        engine::Color second{1.0f, 1.0f, 1.0f, 1.0f};
        float longest = 12.0f;       // a flow nobody removes ends after this many seconds
    };

    explicit ParticleBurst(Settings settings);

    void OnCreate() override;
    void OnFrame() override;

    int alive() const;   // particles still shown
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    struct Particle {
        engine::Vector3 at{0.0f}, velocity{0.0f};
        float age = 0.0f, life = 1.0f;
        engine::Color colour;
    };
    void Emit(Particle& p) const;
    void Rebuild();

    Settings settings_;
    std::vector<Particle> particles_;
    float age_ = 0.0f;
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Material material_{engine::ShaderKind::Unlit};
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Color> colours_;
    std::vector<int> triangles_;
};
