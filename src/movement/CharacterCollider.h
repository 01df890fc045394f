// The upright capsule of a character (the player, a wild creature, the companion): moved only by
// explicit displacements and pushed back out of the world's solid blocks. It also remembers the
// ground it stood on during the last move, which is what "grounded" means to the motors.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class CharacterMotor;
class Map;

namespace engine {
class Scene;
}

class CharacterCollider : public engine::Component {
public:
    // Set by each character's configuration before the first move (the player: PlayerCapsule).
    float height = 0.0f;    // from the feet (the object's position) up
    float radius = 0.0f;    // of both end spheres; also the horizontal half-width
    bool IsPlayer = false;  // which step-up request a block contact raises
    engine::Ref<CharacterMotor> motor;
    engine::Ref<Map> map;     // the scene's world, found at creation unless handed over before
    engine::Vector3 groundPoint{0.0f};
    engine::Vector3 groundNormal{0.0f};    // zero when the last move touched no ground
    engine::Vector3 deltaPosition{0.0f};   // after a move: the displacement actually made

    void OnCreate() override;

    void Move(engine::Vector3 delta);
    bool IsGrounded() const { return groundNormal.y > 0.0f; }
    engine::Vector3 GetDeltaPosition() const { return deltaPosition; }

    // Offsets of the two sphere centres from the feet.
    engine::Vector3 bottom() const { return {0.0f, radius, 0.0f}; }
    engine::Vector3 top() const { return {0.0f, height - radius, 0.0f}; }

    void OnCollision(engine::Vector3 point, engine::Vector3 normal);

    // The scene's one world: a Map component, or the map of the world object that owns one.
    static Map* FindSceneMap(const engine::Scene& scene);
};
