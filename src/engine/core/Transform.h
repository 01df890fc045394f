// Where a scene object is: position, rotation and scale relative to its parent, and the parent
// and children links. World values are computed through the parents on each read.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *object_; }
    std::weak_ptr<const bool> lifeline() const;   // its object's, for Ref

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 local) { localPosition_ = local; }

    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion local);
    void SetPositionAndRotation(Vector3 world, Quaternion rotation);

    Vector3 Angles() const;          // degrees, each in [0, 360)
    void SetAngles(Vector3 degrees);
    Vector3 LocalAngles() const;
    void SetLocalAngles(Vector3 degrees);

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    Vector3 lossyScale() const;           // the product of the scales up the parents (ignores skew)

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale by default; otherwise keeps the local ones.
    // A parent that would make a loop (itself or one of its descendants) is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[index]; }
    Transform* Find(std::string_view path) const;   // a child by name, "a/b" for a grandchild
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;   // true for itself too
    int GetSiblingIndex() const;

    Vector3 forward() const;   // +z in world terms
    Vector3 right() const;     // +x
    Vector3 up() const;        // +y
    void SetForward(Vector3 direction);   // rotation = LookRotation(direction)

    void LookAt(Vector3 target, Vector3 worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, Vector3 worldUp = Vector3(0, 1, 0));
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 TransformDirection(Vector3 local) const;   // rotation only
    Vector3 TransformVector(Vector3 local) const;      // rotation and scale
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

private:
    friend class SceneObject;
    friend class Scene;
    void Detach();

    SceneObject* object_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
