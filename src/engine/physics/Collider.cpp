/*
 * Keeps the list of living colliders and the pairs of them that share a volume, and turns a
 * collider's settings and Transform into a world shape. A pair is held as a Ref on both sides, so
 * whatever ends it has to erase both entries. PhysicsWorld makes the pairs during its step; here
 * they end early, when a collider is deactivated or freed. WorldShape reads the Transform on each
 * call, so a caller that keeps the result has to ask again once the object has moved.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
std::uint64_t nextOrder = 0;
}

std::vector<Collider*>& Collider::all() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// The counter never goes back, so no two colliders tie when pairs are sorted, even after others
// have been freed.
Collider::Collider() : order_(nextOrder++) { all().push_back(this); }

// Normally OnDeactivated has already said goodbye; a collider freed without it (its scene went
// with it never switched on) only has to vanish from the others' lists.
Collider::~Collider() {
    for (Ref<Collider>& other : touching_)
        if (Collider* alive = other.get())
            std::erase_if(alive->touching_, [this](const Ref<Collider>& ref) { return ref.get() == this; });
    std::erase(all(), this);
}

std::vector<Collider*> Collider::touching() const {
    std::vector<Collider*> found;
    for (const Ref<Collider>& other : touching_)
        if (Collider* alive = other.get()) found.push_back(alive);
    return found;
}

bool Collider::IsTouching(const Collider& other) const {
    return std::any_of(touching_.begin(), touching_.end(), [&](const Ref<Collider>& ref) { return ref.get() == &other; });
}

bool Collider::TakesPart() const {
    return created() && !destroyed() && IsRunning() && !object().destroyed();
}

// Refs that no longer lead to a collider are dropped along the way, so they do not pile up.
void Collider::Forget(Collider& a, Collider& b) {
    std::erase_if(a.touching_, [&](const Ref<Collider>& ref) { return ref.get() == &b || !ref; });
    std::erase_if(b.touching_, [&](const Ref<Collider>& ref) { return ref.get() == &a || !ref; });
}

void Collider::OnDeactivated() {
    // A handler may switch off more objects: take the list first, then tell, earlier pairs first.
    std::vector<Collider*> partners = touching();
    // Both sides are cleared before the first handler runs: a handler that asks IsTouching finds
    // the pair over, and PhysicsWorld, which asks the same before it sends a leave, does not send
    // a second one.
    touching_.clear();
    for (Collider* other : partners) {
        std::erase_if(other->touching_, [this](const Ref<Collider>& ref) { return ref.get() == this || !ref; });
    }
    for (Collider* other : partners) {
        Collider& first = order_ < other->order_ ? *this : *other;
        Collider& second = order_ < other->order_ ? *other : *this;
        Tell(first.object(), second, Event::Left, true);
        Tell(second.object(), first, Event::Left, true);
    }
}

void Collider::Tell(SceneObject& object, Collider& other, Event event, bool evenIfOff) {
    // The count and the object's state are read again for each component, because the handler just
    // called may have changed them.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (object.destroyed() || (!evenIfOff && !object.IsOn())) return;
        Component& component = object.componentAt(i);
        if (!component.created() || component.destroyed() || !component.enabled) continue;
        switch (event) {
            case Event::Entered: component.OnVolumeEntered(other); break;
            case Event::Stay: component.OnVolumeStay(other); break;
            case Event::Left: component.OnVolumeLeft(other); break;
        }
    }
}

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

Vector3 Collider::WorldScale() const { return glm::abs(transform().lossyScale()); }

Shape SphereCollider::WorldShape() const {
    Vector3 scale = WorldScale();
    return Shape::Sphere(WorldCenter(), radius * std::max(scale.x, std::max(scale.y, scale.z)));
}

Shape BoxCollider::WorldShape() const {
    return Shape::Box(WorldCenter(), glm::abs(size) * WorldScale() * 0.5f, transform().Rotation());
}

// The segment runs between the centres of the caps. With radius 0.5, height 2 and scale (1, 2, 1)
// along y, r is 0.5 and half is 2 * 2 * 0.5 - 0.5 = 1.5, so 3 of segment and two caps make 4. A
// height below two radii gives half 0, a plain ball.
Shape CapsuleCollider::WorldShape() const {
    int along = static_cast<int>(axis);
    Vector3 scale = WorldScale();
    float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    float r = radius * across;
    float half = std::max(0.0f, height * scale[along] * 0.5f - r);
    Vector3 direction(0, 0, 0);
    direction[along] = 1;
    direction = transform().Rotation() * direction;
    Vector3 middle = WorldCenter();
    return Shape::Capsule(middle - direction * half, middle + direction * half, r);
}

}  // namespace engine
