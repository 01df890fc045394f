/*
 * Pushes the ball once on creation, then counts its life down in scaled time and destroys it when
 * that runs out.
 */
#include "catching/ImpulseGo.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void ImpulseGo::OnCreate() {
    time_live = kLifeSeconds;
    rg = Get<engine::Rigidbody>();
    if (engine::Rigidbody* body = rg.get()) body->AddImpulseInOwnAxes({0.0f, 0.0f, kImpulse});
}

void ImpulseGo::OnFrame() {
    time_live -= engine::Time::frameTime;
    if (time_live <= 0.0f && !object().destroyed()) Destroy(object());
}
