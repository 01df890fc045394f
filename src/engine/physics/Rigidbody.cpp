/*
 * Holds the velocities and the sleep state that PhysicsWorld works with, and lets the game change
 * them. An impulse changes the velocity at once, but the object moves only when the next step
 * runs. The setters and impulses wake the body because the step skips a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

std::vector<Rigidbody*>& Rigidbody::all() {
    static std::vector<Rigidbody*> bodies;
    return bodies;
}

Rigidbody::Rigidbody() { all().push_back(this); }

Rigidbody::~Rigidbody() { std::erase(all(), this); }

void Rigidbody::SetVelocity(Vector3 worldVelocity) {
    velocity_ = worldVelocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 worldRadiansPerSecond) {
    angularVelocity_ = worldRadiansPerSecond;
    WakeUp();
}

void Rigidbody::AddImpulse(Vector3 worldImpulse) {
    velocity_ += worldImpulse * InverseMass();
    WakeUp();
}

void Rigidbody::AddImpulseInOwnAxes(Vector3 impulse) { AddImpulse(transform().Rotation() * impulse); }

void Rigidbody::AddTorqueImpulse(Vector3 worldTorqueImpulse) {
    angularVelocity_ += worldTorqueImpulse * InverseInertia();
    WakeUp();
}

void Rigidbody::AddTorqueImpulseInOwnAxes(Vector3 torqueImpulse) {
    AddTorqueImpulse(transform().Rotation() * torqueImpulse);
}

// The speeds are cleared too, so a body woken later starts from rest.
void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3(0, 0, 0);
    slowFor_ = 0;
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    slowFor_ = 0;
}

// An even ball: 2/5 m r², r half the width of the first collider (1 m across without one).
float Rigidbody::InverseInertia() const {
    float r = 0.5f;
    if (const Collider* collider = Get<Collider>()) {
        BroadBox bounds = BroadBoxOf(collider->WorldShape());
        Vector3 size = bounds.max - bounds.min;
        r = std::max(0.01f, std::min(size.x, std::min(size.y, size.z)) * 0.5f);
    }
    // With mass 1 and r 0.5 this is 1 / (0.4 * 0.25) = 10: a torque impulse of 1 adds 10 radians
    // per second. The lower limits on mass and r keep the division finite.
    return 1.0f / (0.4f * std::max(mass, 1e-6f) * r * r);
}

}  // namespace engine
