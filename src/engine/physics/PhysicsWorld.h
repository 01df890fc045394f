// The physics of the active scene, run by the frame loop once per fixed step after every
// OnPhysicsStep (no fixed steps at time scale 0, so then nothing moves). Each step:
//   1. every awake rigidbody falls, moves in small enough pieces that it cannot pass through a
//      cell or a solid collider, and is pushed out of what it touches: solid cells of the scene's
//      StaticWorld and solid colliders without a moving body of their own; then touching bodies
//      push each other apart;
//   2. trigger volumes: every pair of colliders on different objects where at least one is a
//      trigger is tested (a sweep along x first, so the far ones cost next to nothing).
// Volume events go out in this order: first every OnVolumeLeft, then every OnVolumeEntered, then
// every OnVolumeStay (from the step after the entry on). Within each kind the pairs go by the
// earlier-added collider, then the later-added; for each pair the components of the earlier
// collider's object hear first (in component order, the other collider as argument), then those
// of the later one's.
//
// Owned by whoever owns the loop: the Application in a real run, the test itself headless.
//
//     engine::PhysicsWorld physics;
//     loop.AddHooks(physics);
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class StaticWorld;

class PhysicsWorld : public FrameHooks {
public:
    Vector3 gravity{0, -9.81f, 0};

    void AfterPhysicsStep(Scene& scene) override;   // one step of Time::stepTime
    void Step(Scene& scene, float seconds);

    // Approach speeds below this stop dead instead of bouncing, so a body can come to rest.
    static constexpr float kRestingSpeed = 0.5f;
    static constexpr int kMostPieces = 64;   // per body per step: the cap on cutting up a fast move

private:
    struct Entry {
        Collider* collider;
        Rigidbody* body;   // a running body on the same object, or nothing
        Shape shape;
        BroadBox bounds;
        bool solid;
    };
    using Pair = std::pair<Collider*, Collider*>;   // earlier-added first

    const StaticWorld* FindStaticWorld(Scene& scene);
    void MoveBody(Rigidbody& body, const std::vector<int>& own, float seconds);
    bool Supported(const Rigidbody& body, const std::vector<int>& own);
    bool DeepestContact(const Shape& shape, const Rigidbody* self, bool withBodies, Contact& deepest) const;
    void PushBodiesApart();
    void RefreshBodyShapes();
    void DeliverVolumes(Scene& scene);

    std::vector<Entry> entries_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::vector<int>> bodyColliders_;   // per body: its solid entries
    std::vector<int> blockers_;                     // solid entries without a moving body
    std::vector<int> sweep_;
    std::vector<Pair> now_, before_;
    const StaticWorld* cells_ = nullptr;
    Ref<Component> cellsOwner_;
    Scene* cellsScene_ = nullptr;
};

}  // namespace engine
