/*
 * Runs the world throw frame by frame: it takes the press, checks cool-down and scene state,
 * spends a ball, creates the thrown one and shows or hides the ball in the hand to match. time_off
 * gates both the next throw and the held ball's return.
 */
#include "catching/GlimBallGo.h"

#include "bag/Bag.h"
#include "config/GameInput.h"
#include "config/GameSounds.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "state/SceneState.h"

void GlimBallGo::OnCreate() {
    time_off = 0.0f;
    if (engine::SceneObject* held = glimball_off_on.get()) held->SetOn(true);
    camerarot = object().scene().FindTagged("MainCamera");
}

void GlimBallGo::OnFrame() {
    // Taken before the pause test, so a press made while paused is dropped and does not throw on
    // resume.
    const bool button = std::exchange(throwButton_, false);
    if (engine::Time::timeScale <= 0.0f) return;
    Bag* bag = bagsc.get();
    const int count = bag ? bag->GetBallsCount() : 0;
    engine::SceneObject* held = glimball_off_on.get();
    if (held && held->IsOnSelf() && count == 0) held->SetOn(false);
    time_off -= engine::Time::frameTime;
    const SceneState& state = SceneState::current;
    const bool busy = state.anim_map || state.catchIsGoing || state.bag_open;
    if ((engine::Input::ButtonPressed(GameInput::kGlimball) || button) && time_off <= 0.0f && !busy) {
        if (count < 1) {
            if (engine::SceneObject* panel = bag ? bag->panel_NotEnoughBallsInWorld.get() : nullptr) panel->SetOn(true);
        } else {
            // A count of at least 1 needs a bag, so the pointer is not null here.
            bag->SetBalls(-1);
            if (held) held->SetOn(false);
            time_off = kCoolDown;
            engine::SceneObject* from = point_go.get();
            engine::SceneObject* eye = camerarot.get();
            if (from) GameSounds::Play(SoundEvent::Throw, from->transform().Position());
            // The ball starts at the hand but takes the camera's rotation, which is its aim.
            if (glimball && from)
                object().scene().Create(glimball, from->transform().Position(),
                                        eye ? eye->transform().Rotation() : from->transform().Rotation());
        }
    }
    if (held && time_off <= 0.0f && bag && bag->GetBallsCount() != 0 && !state.anim_map && !held->IsOnSelf())
        held->SetOn(true);
}
