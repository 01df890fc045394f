#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticWorld.h"

namespace engine {

namespace {

bool Moving(const Rigidbody* body) { return body && !body->kinematic; }

bool BodyRuns(const Rigidbody& body, const Scene& scene) {
    return &body.object().scene() == &scene && body.created() && !body.destroyed() && body.IsRunning() &&
           !body.object().destroyed();
}

bool Earlier(const std::pair<Collider*, Collider*>& a, const std::pair<Collider*, Collider*>& b) {
    if (a.first->order() != b.first->order()) return a.first->order() < b.first->order();
    return a.second->order() < b.second->order();
}

// A cell world answers one cell at a time: more than this many under one shape is a shape far
// bigger than anything thrown, and is left to the colliders.
constexpr long kMostCells = 4096;

// The unit cells a box of bounds covers, as an inclusive range of integer coordinates.
struct CellRange {
    int min[3], max[3];
    explicit CellRange(const BroadBox& bounds) {
        for (int i = 0; i < 3; ++i) {
            min[i] = static_cast<int>(std::floor(bounds.min[i] + 0.5f));
            max[i] = static_cast<int>(std::floor(bounds.max[i] + 0.5f));
        }
    }
    long count() const {
        return static_cast<long>(max[0] - min[0] + 1) * (max[1] - min[1] + 1) * (max[2] - min[2] + 1);
    }
};

void Bounce(Rigidbody& body, Vector3 normal, float spinRadius, Vector3& velocity, Vector3& spin) {
    float into = glm::dot(velocity, normal);
    if (into >= 0) return;
    Vector3 along = velocity - normal * into;
    float out = -into > PhysicsWorld::kRestingSpeed ? -into * body.restitution : 0.0f;
    float stopped = out - into;   // the speed the surface took away across it
    float slide = glm::length(along);
    if (slide > 0) along -= along * (std::min(slide, body.friction * stopped) / slide);
    velocity = along + normal * out;
    // The same rub slows its turning, so a spinning ball on the ground settles too.
    float turning = glm::length(spin);
    if (turning > 0) spin -= spin * (std::min(turning, body.friction * stopped / spinRadius) / turning);
}

}  // namespace

void PhysicsWorld::AfterPhysicsStep(Scene& scene) { Step(scene, Time::stepTime); }

void PhysicsWorld::Step(Scene& scene, float seconds) {
    entries_.clear();
    blockers_.clear();
    bodies_.clear();
    for (Collider* collider : Collider::all()) {
        if (&collider->object().scene() != &scene || !collider->TakesPart()) continue;
        Rigidbody* body = collider->object().Get<Rigidbody>();
        if (body && !BodyRuns(*body, scene)) body = nullptr;
        Shape shape = collider->WorldShape();
        entries_.push_back({collider, body, shape, BroadBoxOf(shape), !collider->trigger});
        if (entries_.back().solid && !Moving(body)) blockers_.push_back(static_cast<int>(entries_.size()) - 1);
    }
    for (Rigidbody* body : Rigidbody::all())
        if (!body->kinematic && BodyRuns(*body, scene)) bodies_.push_back(body);

    if (seconds > 0 && !bodies_.empty()) {
        cells_ = FindStaticWorld(scene);
        if (bodyColliders_.size() < bodies_.size()) bodyColliders_.resize(bodies_.size());
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            bodyColliders_[b].clear();
            for (std::size_t e = 0; e < entries_.size(); ++e)
                if (entries_[e].body == bodies_[b] && entries_[e].solid) bodyColliders_[b].push_back(static_cast<int>(e));
        }
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            Rigidbody& body = *bodies_[b];
            if (body.sleeping_) {
                if (body.useGravity && !Supported(body, bodyColliders_[b])) body.WakeUp();
                else continue;
            }
            MoveBody(body, bodyColliders_[b], seconds);
        }
        PushBodiesApart();
        RefreshBodyShapes();
        for (Rigidbody* body : bodies_) {
            bool slow = glm::length(body->velocity_) < Rigidbody::kSleepSpeed &&
                        glm::length(body->angularVelocity_) < Rigidbody::kSleepSpin;
            if (body->sleeping_) continue;
            body->slowFor_ = slow ? body->slowFor_ + seconds : 0;
            if (body->slowFor_ >= Rigidbody::kSleepDelay) body->Sleep();
        }
    }
    DeliverVolumes(scene);
}

const StaticWorld* PhysicsWorld::FindStaticWorld(Scene& scene) {
    Component* owner = cellsOwner_.get();
    if (owner && cellsScene_ == &scene && owner->IsRunning() && !owner->destroyed()) return cells_;
    cellsOwner_.reset();
    cellsScene_ = &scene;
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        SceneObject& object = scene.objectAt(i);
        if (!object.IsOn()) continue;
        for (std::size_t c = 0; c < object.componentCount(); ++c) {
            Component& component = object.componentAt(c);
            if (!component.created() || !component.enabled || component.destroyed()) continue;
            if (auto* cells = dynamic_cast<const StaticWorld*>(&component)) {
                cellsOwner_ = Ref<Component>(component);
                return cells;
            }
        }
    }
    return nullptr;
}

// The deepest overlap of the shape with solid cells, blocking colliders and (when asked) the
// solid colliders of other moving bodies.
bool PhysicsWorld::DeepestContact(const Shape& shape, const Rigidbody* self, bool withBodies,
                                  Contact& deepest) const {
    deepest = Contact{};
    BroadBox bounds = BroadBoxOf(shape);
    auto consider = [&](const Contact& contact) {
        if (contact.touching && contact.depth > deepest.depth) deepest = contact;
    };
    if (cells_) {
        CellRange range(bounds);
        if (range.count() <= kMostCells)
            for (int x = range.min[0]; x <= range.max[0]; ++x)
                for (int y = range.min[1]; y <= range.max[1]; ++y)
                    for (int z = range.min[2]; z <= range.max[2]; ++z)
                        if (cells_->IsSolidCell(x, y, z))
                            consider(Touch(shape, Shape::Box(Vector3(x, y, z), Vector3(0.5f))));
    }
    for (int index : blockers_)
        if (entries_[index].bounds.Overlaps(bounds) && entries_[index].body != self)
            consider(Touch(shape, entries_[index].shape));
    if (withBodies)
        for (const Entry& entry : entries_)
            if (entry.solid && Moving(entry.body) && entry.body != self && entry.bounds.Overlaps(bounds))
                consider(Touch(shape, entry.shape));
    return deepest.touching;
}

// Semi-implicit Euler: the new velocity moves the body. A fast body moves in pieces no longer
// than half its thinnest collider, and after each piece it is pushed out of what it went into.
void PhysicsWorld::MoveBody(Rigidbody& body, const std::vector<int>& own, float seconds) {
    Vector3 velocity = body.velocity_;
    Vector3 spin = body.angularVelocity_;
    if (body.useGravity) velocity += gravity * seconds;
    velocity /= 1 + std::max(0.0f, body.linearDrag) * seconds;
    spin /= 1 + std::max(0.0f, body.angularDrag) * seconds;

    Transform& transform = body.transform();
    Vector3 position = transform.Position();
    float thinnest = 1;
    for (int index : own) thinnest = std::min(thinnest, entries_[index].shape.Thinnest());
    thinnest = std::max(thinnest, 0.01f);
    int pieces = 1;
    if (!own.empty()) {
        float travel = glm::length(velocity) * seconds;
        pieces = std::clamp(static_cast<int>(std::ceil(travel / (0.5f * thinnest))), 1, kMostPieces);
    }
    float piece = seconds / static_cast<float>(pieces);
    for (int p = 0; p < pieces; ++p) {
        Vector3 offset = velocity * piece;
        position += offset;
        for (int index : own) entries_[index].shape.Move(offset);
        // A ball in a corner touches the floor and the wall: the deepest goes first, a few times.
        for (int round = 0; round < 4 && !own.empty(); ++round) {
            Contact deepest;
            bool any = false;
            for (int index : own) {
                Contact contact;
                if (DeepestContact(entries_[index].shape, &body, false, contact) &&
                    (!any || contact.depth > deepest.depth)) {
                    deepest = contact;
                    any = true;
                }
            }
            if (!any) break;
            Vector3 out = deepest.normal * deepest.depth;
            position += out;
            for (int index : own) entries_[index].shape.Move(out);
            Bounce(body, deepest.normal, thinnest, velocity, spin);
        }
    }
    transform.SetPosition(position);

    float turning = glm::length(spin);
    if (turning > 0) {
        Quaternion rotation = transform.Rotation();
        Quaternion change(0, spin.x, spin.y, spin.z);
        rotation = glm::normalize(rotation + (change * rotation) * (0.5f * seconds));
        transform.SetRotation(rotation);
    }
    body.velocity_ = velocity;
    body.angularVelocity_ = spin;
}

// Something still holds a sleeping body up: a little way along gravity it would touch it.
bool PhysicsWorld::Supported(const Rigidbody& body, const std::vector<int>& own) {
    float pull = glm::length(gravity);
    if (pull <= 0 || own.empty()) return true;
    Vector3 probe = gravity / pull * 0.05f;
    for (int index : own) {
        Shape shape = entries_[index].shape;
        shape.Move(probe);
        Contact contact;
        if (DeepestContact(shape, &body, true, contact)) return true;
    }
    return false;
}

// Moving bodies that touch push each other apart, the lighter moving more. A body asleep stays put
// (and asleep) under a gentle touch, so a ball resting on another lets both sleep.
void PhysicsWorld::PushBodiesApart() {
    RefreshBodyShapes();
    float pull = glm::length(gravity);
    Vector3 up = pull > 0 ? -gravity / pull : Vector3(0, 0, 0);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
            Rigidbody& a = *bodies_[i];
            Rigidbody& b = *bodies_[j];
            if (a.sleeping_ && b.sleeping_) continue;
            Contact deepest;
            for (int ia : bodyColliders_[i])
                for (int ib : bodyColliders_[j])
                    if (entries_[ia].bounds.Overlaps(entries_[ib].bounds)) {
                        Contact contact = Touch(entries_[ia].shape, entries_[ib].shape);
                        if (contact.touching && contact.depth > deepest.depth) deepest = contact;
                    }
            if (!deepest.touching) continue;
            Vector3 n = deepest.normal;   // from b towards a
            float closing = glm::dot(a.velocity_ - b.velocity_, n);
            bool hard = -closing > kRestingSpeed;
            if (hard) {
                a.WakeUp();
                b.WakeUp();
            }
            float inverseA = a.sleeping_ ? 0 : a.InverseMass();
            float inverseB = b.sleeping_ ? 0 : b.InverseMass();
            // Resting one on the other, the lower one carries the upper like the ground would;
            // sharing the push would press it into the floor step after step.
            if (!hard && glm::dot(n, up) > 0.5f) inverseB = 0;
            if (!hard && glm::dot(n, up) < -0.5f) inverseA = 0;
            float total = inverseA + inverseB;
            if (total <= 0) continue;
            a.transform().SetPosition(a.transform().Position() + n * (deepest.depth * inverseA / total));
            b.transform().SetPosition(b.transform().Position() - n * (deepest.depth * inverseB / total));
            if (closing < 0) {
                float restitution = hard ? (a.restitution + b.restitution) * 0.5f : 0.0f;
                float impulse = -(1 + restitution) * closing / total;
                a.velocity_ += n * (impulse * inverseA);
                b.velocity_ -= n * (impulse * inverseB);
            }
            RefreshBodyShapes();
        }
    }
}

void PhysicsWorld::RefreshBodyShapes() {
    for (Entry& entry : entries_) {
        if (!Moving(entry.body)) continue;
        entry.shape = entry.collider->WorldShape();
        entry.bounds = BroadBoxOf(entry.shape);
    }
}

void PhysicsWorld::DeliverVolumes(Scene& scene) {
    // Broad phase: entries sorted by the left side of their bounds; a pair can only touch while
    // the second starts before the first ends.
    sweep_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) sweep_.push_back(static_cast<int>(i));
    std::sort(sweep_.begin(), sweep_.end(),
              [&](int a, int b) { return entries_[a].bounds.min.x < entries_[b].bounds.min.x; });
    now_.clear();
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        const Entry& a = entries_[sweep_[i]];
        for (std::size_t j = i + 1; j < sweep_.size(); ++j) {
            const Entry& b = entries_[sweep_[j]];
            if (b.bounds.min.x > a.bounds.max.x) break;
            if (a.solid && b.solid) continue;
            if (&a.collider->object() == &b.collider->object()) continue;
            if (!a.bounds.Overlaps(b.bounds) || !Touch(a.shape, b.shape).touching) continue;
            bool aFirst = a.collider->order() < b.collider->order();
            now_.emplace_back(aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider);
        }
    }
    std::sort(now_.begin(), now_.end(), Earlier);

    before_.clear();
    for (Collider* collider : Collider::all()) {
        if (&collider->object().scene() != &scene) continue;
        for (Collider* other : collider->touching())
            if (collider->order() < other->order()) before_.emplace_back(collider, other);
    }
    std::sort(before_.begin(), before_.end(), Earlier);

    using Event = Collider::Event;
    // Handlers may switch colliders off (which ends their pairs at once) or destroy objects: each
    // pair is looked at again just before it is told.
    std::vector<Pair> left, entered, stayed;
    std::set_difference(before_.begin(), before_.end(), now_.begin(), now_.end(), std::back_inserter(left), Earlier);
    std::set_difference(now_.begin(), now_.end(), before_.begin(), before_.end(), std::back_inserter(entered), Earlier);
    std::set_intersection(before_.begin(), before_.end(), now_.begin(), now_.end(), std::back_inserter(stayed), Earlier);

    for (auto [a, b] : left) {
        if (!a->IsTouching(*b)) continue;
        Collider::Forget(*a, *b);
        Collider::Tell(a->object(), *b, Event::Left);
        Collider::Tell(b->object(), *a, Event::Left);
    }
    for (auto [a, b] : entered) {
        if (!a->TakesPart() || !b->TakesPart()) continue;
        a->touching_.emplace_back(b);
        b->touching_.emplace_back(a);
        Collider::Tell(a->object(), *b, Event::Entered);
        if (a->IsTouching(*b)) Collider::Tell(b->object(), *a, Event::Entered);
    }
    for (auto [a, b] : stayed) {
        if (!a->IsTouching(*b) || !a->TakesPart() || !b->TakesPart()) continue;
        Collider::Tell(a->object(), *b, Event::Stay);
        if (a->IsTouching(*b)) Collider::Tell(b->object(), *a, Event::Stay);
    }
}

}  // namespace engine
