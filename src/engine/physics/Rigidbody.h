// A body the physics moves: a thrown ball. Each fixed step gravity and drag change its velocity,
// it moves, bounces off solid cells and solid colliders (losing speed to friction) and turns by its
// angular velocity. A body that stays slow for a while falls asleep and costs nothing until
// something wakes it: an impulse, a new velocity, a moving body hitting it, or the ground under it
// going away.
//
// Its shape is that of the solid colliders on its own object; for turning it counts as an even
// ball as wide as its first collider. Without a collider it only flies.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    float linearDrag = 0;        // per second: each step divides the velocity by 1 + drag * step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;      // only the game moves it; to other bodies it is a solid wall
    float restitution = 0.3f;    // the share of the speed into a surface it bounces back with
    float friction = 0.4f;       // the speed along a surface lost per unit of speed the surface stops

    Vector3 velocity() const { return velocity_; }
    Vector3 angularVelocity() const { return angularVelocity_; }   // radians per second, world axes
    void SetVelocity(Vector3 worldVelocity);          // wakes it
    void SetAngularVelocity(Vector3 worldRadiansPerSecond);

    // A sudden push, in world axes or in the body's own; it wakes the body.
    void AddImpulse(Vector3 worldImpulse);
    void AddImpulseInOwnAxes(Vector3 impulse);
    void AddTorqueImpulse(Vector3 worldTorqueImpulse);
    void AddTorqueImpulseInOwnAxes(Vector3 torqueImpulse);

    void Sleep();   // stops it where it is
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

    // Slower than this (in metres and radians per second) for kSleepDelay seconds: asleep.
    static constexpr float kSleepSpeed = 0.08f;
    static constexpr float kSleepSpin = 0.2f;
    static constexpr float kSleepDelay = 0.5f;

private:
    friend class PhysicsWorld;
    float InverseMass() const { return mass > 1e-6f ? 1.0f / mass : 1e6f; }
    float InverseInertia() const;

    static std::vector<Rigidbody*>& all();   // every body alive, in the order they were added
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    bool sleeping_ = false;
    float slowFor_ = 0;   // seconds it has been slow enough to sleep
};

}  // namespace engine
