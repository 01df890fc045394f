#include "engine/platform/DeviceInput.h"

#include "engine/input/Input.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float StickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    return std::abs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);   // dead zone
}

Vector2 BottomLeft(Vector2 topLeft) { return {topLeft.x, static_cast<float>(Screen::height) - topLeft.y}; }

// SDL keeps moving the hidden mouse pointer while it is locked; a click there must not land on a
// widget under that unseen spot, so the locked mouse points at the screen centre. Touches keep theirs.
Vector2 MousePointer(Vector2 topLeft) {
    if (!Input::cursorLocked) return BottomLeft(topLeft);
    return {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f};
}

}  // namespace

Key DeviceInput::ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<engine::Key>(code);   // same codes
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<engine::Key>(code);
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

void DeviceInput::BeginFrame() {
    InputFeed::BeginFrame();
    mouseDelta_ = {0.0f, 0.0f};
    lookDelta_ = {0.0f, 0.0f};
}

void DeviceInput::EndFrame() {
    Vector2 look = lookDelta_ * touchLookSensitivity + stickLook_ * 3.0f;
    if (Input::cursorLocked) look += mouseDelta_ * mouseSensitivity;
    InputFeed::SetAxis("Mouse X", look.x);
    InputFeed::SetAxis("Mouse Y", look.y);
    UpdateMoveAxes();
    TouchControls::pad = {joystickActive(), joystickCentre_, joystickKnob_, jumpFinger_ != kNoFinger};
}

void DeviceInput::UpdateMoveAxes() {
    Vector2 move{static_cast<float>(right_) - static_cast<float>(left_),
                 static_cast<float>(up_) - static_cast<float>(down_)};
    if (joystickActive()) {
        const Vector2 d = (joystickKnob_ - joystickCentre_) / std::max(TouchControls::JoystickRadiusPixels(), 1.0f);
        move += Vector2{d.x, -d.y};   // dragging up the screen walks forward
    }
    move += stickMove_;
    InputFeed::SetAxis("Horizontal", std::clamp(move.x, -1.0f, 1.0f));
    InputFeed::SetAxis("Vertical", std::clamp(move.y, -1.0f, 1.0f));
}

void DeviceInput::OnKey(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_a: case SDLK_LEFT: left_ = down; break;
        case SDLK_d: case SDLK_RIGHT: right_ = down; break;
        case SDLK_w: case SDLK_UP: up_ = down; break;
        case SDLK_s: case SDLK_DOWN: down_ = down; break;
        case SDLK_SPACE: down ? InputFeed::PressButton("Jump") : InputFeed::ReleaseButton("Jump"); break;
        case SDLK_g: down ? InputFeed::PressButton("Glimball") : InputFeed::ReleaseButton("Glimball"); break;
        default: break;
    }
    const engine::Key mapped = ToKey(key.keysym.sym);
    if (mapped == engine::Key::None) return;
    down ? InputFeed::PressKey(mapped) : InputFeed::ReleaseKey(mapped);
}

Vector2 DeviceInput::TouchPixels(const SDL_TouchFingerEvent& finger) {
    return {finger.x * static_cast<float>(Screen::width), finger.y * static_cast<float>(Screen::height)};
}

void DeviceInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: if (!e.key.repeat) OnKey(e.key, true); break;
        case SDL_KEYUP: OnKey(e.key, false); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;   // the touch events say it better
            mouseDelta_ += Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
            InputFeed::MovePointer(MousePointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            if (!Input::cursorLocked)
                PointerMoved(kMouseFinger, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                             {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            const Vector2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            InputFeed::MovePointer(MousePointer(at));
            if (button >= 0) down ? InputFeed::PressMouseButton(button) : InputFeed::ReleaseMouseButton(button);
            // A release always ends the mouse finger: the pointer may have locked since the press,
            // and a finger left down would hold the joystick or the look drag for ever.
            if (button == 0 && down && !Input::cursorLocked) PointerDown(kMouseFinger, at);
            if (button == 0 && !down) PointerUp(kMouseFinger);
            break;
        }
        case SDL_FINGERDOWN: {
            const Vector2 at = TouchPixels(e.tfinger);
            InputFeed::MovePointer(BottomLeft(at));
            if (touches_++ == 0) InputFeed::PressMouseButton(0);   // the first finger is the pointer
            PointerDown(static_cast<long>(e.tfinger.fingerId), at);
            break;
        }
        case SDL_FINGERMOTION: {
            const Vector2 at = TouchPixels(e.tfinger);
            InputFeed::MovePointer(BottomLeft(at));
            PointerMoved(static_cast<long>(e.tfinger.fingerId), at,
                         {e.tfinger.dx * static_cast<float>(Screen::width), e.tfinger.dy * static_cast<float>(Screen::height)});
            break;
        }
        case SDL_FINGERUP:
            if (touches_ > 0 && --touches_ == 0) InputFeed::ReleaseMouseButton(0);
            PointerUp(static_cast<long>(e.tfinger.fingerId));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: stickMove_.x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: stickMove_.y = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: stickLook_.x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: stickLook_.y = -v; break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const char* name = e.cbutton.button == SDL_CONTROLLER_BUTTON_A ? "Jump"
                               : e.cbutton.button == SDL_CONTROLLER_BUTTON_X ? "Glimball" : nullptr;
            if (name) down ? InputFeed::PressButton(name) : InputFeed::ReleaseButton(name);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                down ? InputFeed::PressKey(engine::Key::Escape) : InputFeed::ReleaseKey(engine::Key::Escape);
            break;
        }
        default: break;
    }
}

void DeviceInput::PointerDown(long finger, Vector2 at) {
    if (controlsShown && !controlsShown()) return;
    if (isOverWidget && isOverWidget(at)) return;
    if (TouchControls::JumpButtonRect().Contains(at) && jumpFinger_ == kNoFinger) {
        jumpFinger_ = finger;
        InputFeed::PressButton("Jump");
    } else if (at.x < static_cast<float>(Screen::width) / 3.0f && joystickFinger_ == kNoFinger) {
        joystickFinger_ = finger;
        joystickCentre_ = joystickKnob_ = at;
    } else if (lookFinger_ == kNoFinger) {
        lookFinger_ = finger;
    }
}

void DeviceInput::PointerMoved(long finger, Vector2 at, Vector2 delta) {
    if (finger == joystickFinger_) joystickKnob_ = at;
    if (finger == lookFinger_) lookDelta_ += Vector2{delta.x, -delta.y};
}

void DeviceInput::PointerUp(long finger) {
    if (finger == jumpFinger_) {
        jumpFinger_ = kNoFinger;
        InputFeed::ReleaseButton("Jump");
    }
    if (finger == joystickFinger_) joystickFinger_ = kNoFinger;
    if (finger == lookFinger_) lookFinger_ = kNoFinger;
}

}  // namespace engine
