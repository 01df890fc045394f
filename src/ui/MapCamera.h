// The map's camera: it looks straight down on the player's surroundings from high above the
// player's marker and is moved over the world by the map stick ("HorizontalMap", "VerticalMap")
// while it draws. It rides on a rigidbody of its own object (without gravity or collider): each
// frame sets the body's velocity, and the physics steps carry it. The pan stops a little past the
// edge of the built land, and the player's marker is lifted above the highest block around it, so
// no tree top hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class MapCamera : public engine::Component {
public:
    static constexpr float kHeight = 40.0f;   // above the player's marker when the map opens
    static constexpr float kSpeed = 30.0f;    // world units per second at full stick, any direction
    static constexpr float kPastLand = 12.0f;  // how far past the built land's edge the view may go
    static constexpr int kAroundMarker = 3;    // columns each way whose tops the marker clears
    static constexpr float kAboveTops = 1.5f;
    static constexpr float kMarkerHeight = 6.0f;   // above the player's feet, where the marker is made

    engine::Ref<engine::SceneObject> image_player;   // the player's marker
    engine::Ref<engine::Camera> cam;                 // on this object, taken at creation
    std::function<bool(int x, int z)> landBuilt;     // the column is built; none: every one is
    std::function<int(int x, int z)> highestBlock;   // the y of a column's top block; none: no lift

    void OnCreate() override;
    void OnFrame() override;         // the pan
    void OnPhysicsStep() override;   // a closed map holds still
    void Cam_Open();           // above the marker, wherever the last pan left it
    void LiftMarker();         // over the tops of the columns around it
    bool Shown() const;        // `cam` is on: the map view is open

private:
    bool NearLand(float x, float z) const;
};
