// The map's camera: it looks straight down on the player's surroundings from high above the
// player's marker and is moved over the world by the map stick ("HorizontalMap", "VerticalMap")
// while it draws. It rides on a rigidbody of its own object (without gravity or collider): each
// frame sets the body's velocity, and the physics steps carry it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class MapCamera : public engine::Component {
public:
    static constexpr float kHeight = 40.0f;   // above the player's marker when the map opens
    static constexpr float kSpeed = 30.0f;    // world units per second at full stick, any direction

    engine::Ref<engine::SceneObject> image_player;   // the player's marker
    engine::Ref<engine::Camera> cam;                 // on this object, taken at creation

    void OnCreate() override;
    void OnFrame() override;         // the pan
    void OnPhysicsStep() override;   // a closed map holds still
    void Cam_Open();           // above the marker, wherever the last pan left it
    bool Shown() const;        // `cam` is on: the map view is open
};
