/*
 * Stores local position, rotation and scale, and works out world values by recursing through
 * parent_, so nothing cached goes stale when an ancestor moves. World setters convert the target
 * into the parent's space and write the local fields. The links run both ways, parent_ and the
 * parent's children_, and SetParent and Detach must change them together. A change of parent ends
 * in the owner's RefreshOn, which can run component hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"

namespace engine {

std::weak_ptr<const bool> Transform::lifeline() const { return object_->lifeline(); }

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse has to multiply from the left.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

// Normalizing keeps rounding from building up over repeated turns, which would otherwise let the
// rotation stretch vectors.
void Transform::SetLocalRotation(Quaternion local) { localRotation_ = glm::normalize(local); }

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vector3 Transform::Angles() const { return Maths::EulerAngles(Rotation()); }
void Transform::SetAngles(Vector3 degrees) { SetRotation(Maths::Euler(degrees)); }
Vector3 Transform::LocalAngles() const { return Maths::EulerAngles(localRotation_); }
void Transform::SetLocalAngles(Vector3 degrees) { SetLocalRotation(Maths::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;   // would make a loop
    // These are read before Detach, because they are computed through the old parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        // World scale 6 under a parent scale of 2 becomes 3; under a parent scale of 0 it stays 6,
        // avoiding a division by zero.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z));
    }
    // Comes last, since the on state depends on the new parent and hooks must find the links and
    // local values finished.
    object_->RefreshOn();
}

// Relies on this being listed in its parent's children_, as erasing at end() is undefined. Local
// values are left as they are, and the other siblings keep their order.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

// Tries each child with a matching name, so with two children called "a", "a/b" is found even if
// just the second has a "b". Inactive children are matched too.
Transform* Transform::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->object().name != first) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

// An object without a parent reports 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Vector3 Transform::forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return Rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(Vector3 direction) { SetRotation(Maths::LookRotation(direction)); }

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 toTarget = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    SetRotation(Maths::LookRotation(toTarget, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.Position(), worldUp); }

namespace {

// A turn about the object's own axes comes after its rotation, one about the world's before it.
void Turn(Transform& transform, Quaternion turn, Space relativeTo) {
    // Multiplying the local rotation on the right gives parent * local * turn, so the parent's
    // rotation need not be undone.
    if (relativeTo == Space::Self)
        transform.SetLocalRotation(transform.LocalRotation() * turn);
    else
        transform.SetRotation(turn * transform.Rotation());
}

}  // namespace

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Turn(*this, Maths::Euler(eulerDegrees), relativeTo);
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Turn(*this, Maths::AngleAxis(degrees, axis), relativeTo);
}

// Swings the offset from the point, then turns the object equally. With the point at x = 1, an
// object at x = 3 turned 180 degrees about y lands at x = -1.
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Maths::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Uses the direction without scale, so a move of 1 covers one world unit on a scaled object
    // too.
    Vector3 world = relativeTo == Space::Self ? TransformDirection(translation) : translation;
    SetPosition(Position() + world);
}

// Scale, then rotation, then position, and on up the parents. At x = 5 with scale 2 and no
// rotation, local x = 1 gives 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 inParent = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

namespace {

// A zero scale flattens the axis; reading back through it gives 0 rather than infinity.
Vector3 Unscale(Vector3 v, Vector3 scale) {
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

// Undoes TransformPoint in reverse: the ancestors' part first, then position, rotation and scale.
// In that example 7 goes back to (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Unscale(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return glm::inverse(Rotation()) * world;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    return Unscale(glm::inverse(localRotation_) * inParent, localScale_);
}

// The product applies right to left, scale first, matching the order in TransformPoint.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

}  // namespace engine
