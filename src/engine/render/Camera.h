// A view of the world: a perspective from its object's position looking along its forward (+z),
// drawn every frame while enabled on an active object. Cameras draw in order of `depth`, lowest
// first, each over the whole screen; `clearFlags` says what a camera wipes first (by default the
// sky colour, so a camera switched on over another shows only its own view).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

#include <vector>

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly };

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};   // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};   // for CameraClear::SolidColor
    float depth = 0.0f;
    // Whether the scene's fog (RenderSettings) reaches this camera's view. A map looking straight
    // down from high above would see nothing but fog where the player's view sees the land.
    bool fog = true;

    // The enabled camera on an active object tagged "MainCamera"; nothing when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();   // every camera in existence, any state

    // Width over height of the screen the camera draws to (Screen::width / Screen::height).
    float aspect() const;

    // Matrices of the view: world to eye (OpenGL eye space: x right, y up, looking down -z) and
    // eye to clip. The flip of z between the world's axes and OpenGL's happens in the view matrix.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Screen points in pixels from the bottom-left; viewport points in 0..1.
    Vector3 WorldToScreenPoint(Vector3 world) const;    // z = distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
};

}  // namespace engine
