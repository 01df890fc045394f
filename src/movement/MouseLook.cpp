#include "movement/MouseLook.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "state/SceneState.h"

using engine::Maths;

void MouseLook::OnCreate() {
    const engine::Vector3 euler = transform().Angles();
    // Euler angles come back in [0, 360): a view tilted up by 10 degrees reads 350, which the
    // pitch limits would snap to straight down. Read it as -10.
    angles = {Maths::DeltaAngle(0.0f, euler.x), euler.y};
}

void MouseLook::OnFrame() {
    if (SceneState::current.map_is_open) return;
    // Paused, the pointer belongs to the pause screen: a drag there must not turn the view
    // when the game goes on.
    if (engine::Time::timeScale <= 0.0f) return;
    engine::Transform& t = transform();
    angles += engine::Vector2(-engine::Input::Axis("Mouse Y"), engine::Input::Axis("Mouse X")) * sensitivity;
    angles.x = Maths::Clamp(angles.x, minimumY, maximumY);
    // The angle this object does not drive follows whatever the object has.
    if (axis == Axis::Y) angles.x = t.LocalAngles().x;
    if (axis == Axis::X) angles.y = t.LocalAngles().y;
    const engine::Quaternion target = Maths::Euler(angles.x, angles.y, 0.0f);
    t.SetLocalRotation(Maths::Slerp(t.LocalRotation(), target, engine::Time::frameTime * kEasePerSecond));
}
