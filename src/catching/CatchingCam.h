// The catching view on a creature's catching viewpoint: once the catching camera has arrived it
// reads the swipe that throws the catching ball. A throw is a release after a press that began in
// the middle band (32 % to 67 % of the width) of the lower 40 % of the screen and ended higher than
// it began; its weighted length sets the strength and its sideways share the yaw, to the side the
// finger went. The bands follow
// the window's size as it is now, and nothing is read while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class Bag;
class BallCatching;

namespace engine {
class SceneObject;
}

class CatchingCam : public engine::Component {
public:
    static constexpr float kPitch = -10.0f;         // the ball leaves 10 degrees above the view
    static constexpr float kYawScale = 280.0f;      // degrees per radian of sideways share / pi
    static constexpr float kMinStrengthDivisor = 50.0f;
    static constexpr float kMaxStrengthDivisor = 70.0f;
    static constexpr float kTorqueDivisor = 200.0f;

    engine::Vector3 vec_down{-1.0f, -1.0f, 0.0f};
    engine::Vector3 vec_up{0.0f};
    engine::Ref<engine::SceneObject> ball_rg;
    float width_left = 0.0f;
    float width_right = 0.0f;
    float hight = 0.0f;
    float dlina_swipe = 0.0f;
    float ugol_swipe = 0.0f;
    float polovina = 0.0f;
    engine::Ref<engine::SceneObject> ball_off_on;
    engine::Ref<engine::SceneObject> cam_destr;
    engine::Ref<Bag> bag;

    void OnCreate() override;
    void OnFrame() override;

    void Initialize(engine::SceneObject* cam_Dest, Bag* bag_);
    void Ugol(engine::Vector3 down, engine::Vector3 up);

    // The bands of the current screen size.
    void MeasureScreen();
    // The swipe maths alone, for a screen of w x h pixels.
    static float SwipeLength(engine::Vector3 down, engine::Vector3 up, float w, float h);
    static float SwipeYaw(engine::Vector3 down, engine::Vector3 up, float length);   // negative to the left
    bool IsThrow(engine::Vector3 down, engine::Vector3 up) const;

    engine::SceneObject* HudRoot() const;   // the parent of the bag's object

private:
    void ShowHud(bool shown) const;
};
