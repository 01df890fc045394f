// The world throw: the "Glimball" button (G, the controller's X, the on-screen throw button) throws a
// ball straight ahead from the player's hand, one ball spent, at most one every 3 seconds. The
// thrown ball catches nothing by itself; the companion vanishes when one hits it. Nothing is thrown
// while paused, during the hand's map animation, in a catch or with the bag open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

class Bag;

class GlimBallGo : public engine::Component {
public:
    static constexpr float kCoolDown = 3.0f;

    engine::Template glimball;
    engine::Ref<engine::SceneObject> point_go;
    engine::Ref<engine::SceneObject> camerarot;
    engine::Ref<engine::SceneObject> glimball_off_on;
    float time_off = 0.0f;
    engine::Ref<Bag> bagsc;

    void OnCreate() override;
    void OnFrame() override;
    void ThrowButton() { throwButton_ = true; }   // the on-screen control: the button in the next frame

private:
    bool throwButton_ = false;
};
