#include "ui/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "config/GameInput.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void MapCamera::OnCreate() { cam = Get<engine::Camera>(); }

bool MapCamera::Shown() const {
    const engine::Camera* camera = cam.get();
    return camera && camera->IsRunning();
}

void MapCamera::OnFrame() {
    engine::Rigidbody* body = Get<engine::Rigidbody>();
    if (!body || !Shown()) return;
    const engine::Vector3 stick(engine::Input::Axis(GameInput::kHorizontalMap), 0.0f,
                                engine::Input::Axis(GameInput::kVerticalMap));
    LiftMarker();
    // A stick pushed into a corner is no faster than one pushed straight.
    engine::Vector3 velocity = engine::Maths::ClampMagnitude(stick, 1.0f) * kSpeed;
    // Each way on its own: past the edge the view slides along it instead of into blank sky.
    const engine::Vector3 at = transform().Position();
    const float ahead = 0.05f;   // seconds: where this frame's move would take it
    if (!NearLand(at.x + velocity.x * ahead, at.z)) velocity.x = 0.0f;
    if (!NearLand(at.x, at.z + velocity.z * ahead)) velocity.z = 0.0f;
    body->SetVelocity(velocity);
}

// Built land lies under the point or within kPastLand of it, straight along an axis.
bool MapCamera::NearLand(float x, float z) const {
    if (!landBuilt) return true;
    const auto built = [this](float bx, float bz) {
        return landBuilt(static_cast<int>(std::floor(bx)), static_cast<int>(std::floor(bz)));
    };
    return built(x, z) || built(x - kPastLand, z) || built(x + kPastLand, z) || built(x, z - kPastLand) ||
           built(x, z + kPastLand);
}

void MapCamera::LiftMarker() {
    engine::SceneObject* marker = image_player.get();
    if (!marker || !highestBlock) return;
    const engine::Transform* player = marker->transform().parent();
    const engine::Vector3 feet = player ? player->Position() : marker->transform().Position();
    const int cx = static_cast<int>(std::floor(feet.x)), cz = static_cast<int>(std::floor(feet.z));
    int top = 0;
    for (int dx = -kAroundMarker; dx <= kAroundMarker; ++dx)
        for (int dz = -kAroundMarker; dz <= kAroundMarker; ++dz) top = std::max(top, highestBlock(cx + dx, cz + dz));
    const engine::Vector3 at = marker->transform().Position();
    const float lifted = std::max(feet.y + kMarkerHeight, static_cast<float>(top) + kAboveTops);
    if (at.y != lifted) marker->transform().SetPosition({at.x, lifted, at.z});
}

// Before the bodies move in a step: a map closed since the last frame must not glide on with the
// last pan's velocity.
void MapCamera::OnPhysicsStep() {
    engine::Rigidbody* body = Get<engine::Rigidbody>();
    if (body && !Shown() && body->velocity() != engine::Vector3(0.0f)) body->SetVelocity(engine::Vector3(0.0f));
}

void MapCamera::Cam_Open() {
    LiftMarker();
    const engine::SceneObject* marker = image_player.get();
    if (!marker) return;
    const engine::Vector3 at = marker->transform().Position();
    transform().SetPosition({at.x, at.y + kHeight, at.z});
}
