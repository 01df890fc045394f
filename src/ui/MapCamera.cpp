#include "ui/MapCamera.h"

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
    // A stick pushed into a corner is no faster than one pushed straight.
    body->SetVelocity(engine::Maths::ClampMagnitude(stick, 1.0f) * kSpeed);
}

// Before the bodies move in a step: a map closed since the last frame must not glide on with the
// last pan's velocity.
void MapCamera::OnPhysicsStep() {
    engine::Rigidbody* body = Get<engine::Rigidbody>();
    if (body && !Shown() && body->velocity() != engine::Vector3(0.0f)) body->SetVelocity(engine::Vector3(0.0f));
}

void MapCamera::Cam_Open() {
    const engine::SceneObject* marker = image_player.get();
    if (!marker) return;
    const engine::Vector3 at = marker->transform().Position();
    transform().SetPosition({at.x, at.y + kHeight, at.z});
}
