#include "movement/MouseLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "movement/PlayerAIShared.h"

using engine::Mathf;

void MouseLook::Awake() {
    const engine::Vector3 euler = transform().eulerAngles();
    // Euler angles come back in [0, 360): a view tilted up by 10 degrees reads 350, which the
    // pitch limits would snap to straight down. Read it as -10.
    angles = {Mathf::DeltaAngle(0.0f, euler.x), euler.y};
}

void MouseLook::Update() {
    if (PlayerAIShared::map_is_open) return;
    engine::Transform& t = transform();
    angles += engine::Vector2(-engine::Input::GetAxis("Mouse Y"), engine::Input::GetAxis("Mouse X")) * sensitivity;
    angles.x = Mathf::Clamp(angles.x, minimumY, maximumY);
    // The angle this object does not drive follows whatever the object has.
    if (axis == Axis::Y) angles.x = t.localEulerAngles().x;
    if (axis == Axis::X) angles.y = t.localEulerAngles().y;
    const engine::Quaternion target = Mathf::Euler(angles.x, angles.y, 0.0f);
    t.SetLocalRotation(Mathf::Slerp(t.localRotation(), target, engine::Time::deltaTime * kEasePerSecond));
}
