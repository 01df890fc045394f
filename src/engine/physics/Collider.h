// What all colliders share: a centre offset in the object's own axes, the trigger flag, the
// shape in the world for this step, and the trigger volumes it is in.
//
// A trigger collider reports volumes: while it overlaps another collider (trigger or solid, on
// another object) every component of both objects hears OnVolumeEntered once, OnVolumeStay on each
// later physics step and OnVolumeLeft once. A solid collider blocks rigidbodies.
//
// The collider follows its object's Transform: position, rotation and scale through the parents.
// Scale stretches the centre offset and the size; what each shape makes of an uneven scale is said
// beside it (a ball stays a ball).
//
// When a collider stops taking part while inside a volume (disabled, its object switched off,
// destroyed, or the scene unloaded) OnVolumeLeft is sent at once: to the other object's
// components, and to those of its own object unless that object is being destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vector3 center{0, 0, 0};
    bool trigger = false;

    virtual Shape WorldShape() const = 0;

    // The colliders it shares a volume with as of the last physics step, in the order they came in.
    std::vector<Collider*> touching() const;
    bool IsTouching(const Collider& other) const;

    // Colliders are ordered by when they were added: the order every volume event follows.
    std::uint64_t order() const { return order_; }

    void OnDeactivated() override;

protected:
    Vector3 WorldCenter() const;
    Vector3 WorldScale() const;   // the absolute scale through the parents

private:
    friend class PhysicsWorld;
    enum class Event { Entered, Stay, Left };

    // Every hook of a volume event goes through here: to each component of the object that is
    // created, enabled and not destroyed, skipping an object being destroyed; `evenIfOff` lets a
    // leave reach an object that has just been switched off.
    static void Tell(SceneObject& object, Collider& other, Event event, bool evenIfOff = false);
    static void Forget(Collider& a, Collider& b);   // the pair is over, nobody told
    bool TakesPart() const;

    static std::vector<Collider*>& all();   // every collider alive, in order()
    std::uint64_t order_;
    std::vector<Ref<Collider>> touching_;
};

}  // namespace engine
