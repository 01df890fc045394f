/*
 * Keeps a registry of the living cameras and converts points between world, viewport and screen.
 * Constructor and destructor maintain the registry, which main() searches and allCameras() exposes
 * live, so a loop over it must not create or destroy cameras. The conversions go through the view
 * and projection matrices, computed afresh on each call from the transform, the public fields and
 * the Screen size.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    // With several matches the camera constructed first wins, as the registry keeps that order.
    for (Camera* camera : Registry())
        if (camera->IsRunning() && camera->object().HasTag("MainCamera"))
            return camera;
    return nullptr;
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height)
                              : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out. An unrotated camera at the origin takes the world point (0,
    // 0, 5) to (0, 0, -5).
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) *
                                    glm::mat4_cast(t.Rotation());
    // The world looks along +z, OpenGL's eye along -z: mirror z after moving into the camera.
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const float distance = glm::dot(world - transform().Position(), transform().forward());
    // w is zero in the plane through the eye, where nothing can be divided. Behind it w is
    // negative and x and y come out mirrored, so callers must look at the sign of z.
    if (clip.w == 0.0f) return {0.5f, 0.5f, distance};
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const glm::mat4 clipToWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    glm::vec4 nearPoint = clipToWorld * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = clipToWorld * glm::vec4(x, y, 1.0f, 1.0f);
    // The ray starts on the near plane, not at the camera's position; viewport.z plays no part.
    const Vector3 from = Vector3(nearPoint) / nearPoint.w;
    const Vector3 to = Vector3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // On a 1920 by 1080 screen, pixel (960, 540) becomes viewport (0.5, 0.5), the ray straight
    // ahead.
    const float w = static_cast<float>(std::max(Screen::width, 1));
    const float h = static_cast<float>(std::max(Screen::height, 1));
    return ViewportPointToRay({screen.x / w, screen.y / h, screen.z});
}

}  // namespace engine
