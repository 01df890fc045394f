#include "catching/CatchingCam.h"

#include <cmath>

#include "bag/Bag.h"
#include "config/GameSounds.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using engine::Input;
using engine::Vector3;

void CatchingCam::OnCreate() {
    MeasureScreen();
    if (engine::Camera* own = Get<engine::Camera>()) own->enabled = false;
}

void CatchingCam::MeasureScreen() {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    width_left = w * 0.32f;
    width_right = w * 0.67f;
    polovina = w * 0.5f;
    hight = h * 0.4f;
}

engine::SceneObject* CatchingCam::HudRoot() const {
    const Bag* owner = bag.get();
    if (!owner) return nullptr;
    engine::Transform* parent = owner->transform().parent();
    return parent ? &parent->object() : nullptr;
}

void CatchingCam::ShowHud(bool shown) const {
    if (engine::SceneObject* hud = HudRoot(); hud && hud->IsOnSelf() != shown) hud->SetOn(shown);
}

void CatchingCam::Initialize(engine::SceneObject* cam_Dest, Bag* bag_) {
    bag = bag_;
    ShowHud(false);
    if (engine::SceneObject* idle = ball_off_on.get()) idle->SetOn(true);
    cam_destr = cam_Dest;
    vec_down = {-1.0f, -1.0f, 0.0f};   // a press from before the view opened throws nothing
    MeasureScreen();
    enabled = true;
}

// On a 1000 x 1000 screen a press at (500, 300) released at y 600 throws; a press at x 320 or y
// 400 does not, as the bounds are strict.
bool CatchingCam::IsThrow(Vector3 down, Vector3 up) const {
    return down.x > width_left && down.x < width_right && down.y < hight && down.y < up.y;
}

void CatchingCam::OnFrame() {
    if (engine::Time::timeScale <= 0.0f) return;   // paused: no swipe is read
    MeasureScreen();
    Bag* owner = bag.get();
    const int count = owner ? owner->GetBallsCount() : 0;
    engine::SceneObject* ball = ball_rg.get();
    const bool inFlight = ball && ball->IsOnSelf();
    engine::SceneObject* noBalls = owner ? owner->panel_NotEnoughBallsInCatch.get() : nullptr;
    if (count > 0) {
        if (noBalls && noBalls->IsOnSelf()) noBalls->SetOn(false);
        // Only a swipe across the view: a press on the Leave button or a notice is theirs.
        const bool swipe = engine::InputStack::PressIsWorlds();
        if (Input::MousePressed(0) && swipe) vec_down = Input::pointer();
        if (Input::MouseReleased(0) && swipe) {
            vec_up = Input::pointer();
            if (IsThrow(vec_down, vec_up) && !inFlight) Ugol(vec_down, vec_up);
        }
    } else if (!inFlight && noBalls && !noBalls->IsOnSelf()) {
        noBalls->SetOn(true);
    }
    engine::SceneObject* idle = ball_off_on.get();
    const bool flying = ball && ball->IsOnSelf();
    if (!flying && idle && !idle->IsOnSelf() && owner && owner->GetBallsCount() > 0) {
        idle->SetOn(true);
        ShowHud(false);
    } else if (idle && owner && owner->GetBallsCount() <= 0) {
        idle->SetOn(false);
    }
}

// The weights are 1 at 1920 x 1080, so a swipe of 300 across and 400 up has length 500 there.
float CatchingCam::SwipeLength(Vector3 down, Vector3 up, float w, float h) {
    const float dx = down.x - up.x;
    const float dy = down.y - up.y;
    return std::sqrt(dx * dx * 1920.0f / w + dy * dy * 1080.0f / h);
}

// The side is the way the finger went, not the half of the screen it was let go in: held sideways,
// a phone's right thumb swipes in the right half, and every throw turned right whichever way it went.
float CatchingCam::SwipeYaw(Vector3 down, Vector3 up, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = std::abs(up.x - down.x) / length;
    float yaw = std::acos(std::cos(r)) * kYawScale / engine::Maths::PI;
    if (up.x < down.x) yaw = -yaw;
    return yaw;
}

void CatchingCam::Ugol(Vector3 down, Vector3 up) {
    ShowHud(true);
    Bag* owner = bag.get();
    if (owner) owner->SetBalls(-1);
    // Measured in points, not pixels: on a phone's dense screen (three pixels a point) the same
    // finger's swipe would be longer and every normal throw would fly over the creature.
    const float perPoint = engine::Screen::pixelsPerPoint > 0.0f ? 1.0f / engine::Screen::pixelsPerPoint : 1.0f;
    const Vector3 from = down * perPoint, to = up * perPoint;
    dlina_swipe = SwipeLength(from, to, static_cast<float>(engine::Screen::width) * perPoint,
                              static_cast<float>(engine::Screen::height) * perPoint);
    ugol_swipe = SwipeYaw(from, to, dlina_swipe);
    engine::SceneObject* ball = ball_rg.get();
    if (!ball) return;
    ball->transform().SetLocalRotation(engine::Maths::Euler(kPitch, ugol_swipe, 0.0f));
    ball->SetOn(true);
    GameSounds::Play(SoundEvent::Throw, ball->transform().Position());
    if (engine::SceneObject* idle = ball_off_on.get()) idle->SetOn(false);
    engine::Rigidbody* body = ball->Get<engine::Rigidbody>();
    if (!body) return;
    const float divisor = engine::Random::Range(kMinStrengthDivisor, kMaxStrengthDivisor);
    body->AddImpulseInOwnAxes(Vector3(0.0f, 1.0f, 1.0f) * (dlina_swipe / divisor));
    const int k = engine::Random::Range(0, 10);
    const Vector3 axis = k >= 5 ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(-1.0f, 0.0f, 0.0f);
    body->AddTorqueImpulseInOwnAxes(axis * (dlina_swipe / kTorqueDivisor));
}
