/*
 * Turns SDL's keyboard, mouse, touch and controller events into the key, button, pointer and axis
 * state that InputFeed holds for the game. The application calls BeginFrame, then Handle for each
 * event of the frame, then EndFrame. Handle reports presses and pointer moves at once but only
 * stores what steers: held pushes, stick tilts, the dragging fingers and the motion since
 * BeginFrame. EndFrame adds these up per axis through FeedAxes and hands the sums over. Touch
 * controls take a mouse press as one more finger, so mouse and touch share the pointer methods at
 * the end.
 */
#include "engine/platform/DeviceInput.h"

#include "engine/gui/KeyHints.h"

#include "engine/input/Input.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Scales a raw tilt to [-1, 1]. The clamp is for -32768, which divides to slightly less than -1.
// The rest of the range is not stretched after the dead zone: 4915 gives 0, while 4916 gives about
// 0.15.
float StickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    return std::abs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);   // dead zone
}

// SDL counts y down from the top, InputFeed and InputStack get it counted up from the bottom: on a
// screen 720 high, y 700 becomes 20.
Vector2 BottomLeft(Vector2 topLeft) { return {topLeft.x, static_cast<float>(Screen::height) - topLeft.y}; }

// SDL keeps moving the hidden mouse pointer while it is locked; a click there must not land on a
// widget under that unseen spot, so the locked mouse points at the screen centre. Touches keep theirs.
Vector2 MousePointer(Vector2 topLeft) {
    if (!Input::cursorLocked) return BottomLeft(topLeft);
    return {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f};
}

}  // namespace

// Buttons outside this list give nothing, and OnPadButton then drops the event.
std::optional<PadButton> DeviceInput::ToPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

// The code follows the keyboard layout, not the key's place. A key that maps to None is dropped
// whole by OnKey: it drives no axis, no button and no key state.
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

// Only motion starts again from zero. Held keys, stick tilts and fingers stay, because SDL reports
// them when they change, not once a frame.
void DeviceInput::BeginFrame() {
    InputFeed::BeginFrame();
    mouseDelta_ = {0.0f, 0.0f};
    lookDelta_ = {0.0f, 0.0f};
}

// Has to follow the frame's last event, so that the axes include all of its motion.
void DeviceInput::EndFrame() {
    FeedAxes();
    TouchControls::pad = {joystickActive(), joystickCentre_, joystickKnob_, jumpFinger_ != kNoFinger};
    InputFeed::EndFrame();
}

// Gives the bindings that push one axis by the same amount a common slot, the index of the first
// of them. If bindings 0 and 2 both push an axis by 1, PushOf(2) is 0, so holding both keys pushes
// by 1 and not by 2.
std::size_t DeviceInput::PushOf(std::size_t binding) const {
    const auto& keys = InputConfig::Current().bindings.keyAxes;
    for (std::size_t i = 0; i < binding; ++i)
        if (keys[i].axis == keys[binding].axis && keys[i].push == keys[binding].push) return i;
    return binding;
}

// Sums what several sources feed into one axis. A single source that asks for the [-1, 1] limit
// sets it for the whole sum, whatever the order of the calls. An empty name means the source is
// not bound.
void DeviceInput::Add(const std::string& axis, float value, bool heldWithinOne) {
    if (axis.empty()) return;
    for (AxisSum& sum : sums_) {
        if (sum.axis != axis) continue;
        sum.value += value;
        sum.heldWithinOne = sum.heldWithinOne || heldWithinOne;
        return;
    }
    sums_.push_back({axis, value, heldWithinOne});
}

// Every bound axis is set every frame, to 0 when nothing feeds it: key pushes, the joystick and the
// sticks walk (held within [-1, 1] where a key or the joystick feeds the axis); the look drag, the
// sticks and the locked mouse turn, as far as they moved.
void DeviceInput::FeedAxes() {
    const InputBindings& bindings = InputConfig::Current().bindings;
    sums_.clear();
    // The bindings in force may have changed in number since the last call; new slots start as not
    // held.
    pushHeld_.resize(bindings.keyAxes.size(), 0);
    // Each shared push is added once, by its first binding. A push that is not held still adds 0,
    // which keeps the axis in the list and so resets it.
    for (std::size_t i = 0; i < bindings.keyAxes.size(); ++i)
        if (PushOf(i) == i) Add(bindings.keyAxes[i].axis, pushHeld_[i] ? bindings.keyAxes[i].push : 0.0f, true);
    Vector2 joystick{0.0f, 0.0f};
    if (joystickActive()) {
        // The drag is measured in joystick radii: with a radius of 80, a drag of 40 pixels to the
        // right gives 0.5. A drag beyond the radius gives more than 1 here and is limited at the
        // end. The lower bound of 1 keeps a zero radius from dividing.
        const Vector2 d = (joystickKnob_ - joystickCentre_) / std::max(TouchControls::JoystickRadiusPixels(), 1.0f);
        joystick = {d.x, -d.y};   // dragging up the screen walks forward
    }
    const InputBindings::TouchLayout touch = bindings.Touch(TouchControls::CurrentLayout());
    Add(touch.joystick.x, joystick.x, true);
    Add(touch.joystick.y, joystick.y, true);
    Add(touch.look.x, lookDelta_.x * touchLookSensitivity, false);
    Add(touch.look.y, lookDelta_.y * touchLookSensitivity, false);
    for (const InputBindings::StickToAxes& stick : bindings.padSticks) {
        // Not limited by itself: a tilt of 0.8 with a scale of 2 feeds 1.6 to an axis of its own,
        // but ends as 1 where a key push or the joystick names the same axis.
        const Vector2 tilt = sticks_[stick.stick == PadStick::Left ? 0 : 1] * stick.scale;
        Add(stick.axes.x, tilt.x, false);
        Add(stick.axes.y, tilt.y, false);
    }
    const Vector2 mouse = Input::cursorLocked ? mouseDelta_ * mouseSensitivity : Vector2{0.0f, 0.0f};
    Add(bindings.mouseMotion.x, mouse.x, false);
    Add(bindings.mouseMotion.y, mouse.y, false);
    // The limit comes after all sources are summed, so opposite pushes cancel first: 1 from a key,
    // 0.6 from the joystick and -1 from another key make 0.6.
    for (const AxisSum& sum : sums_)
        InputFeed::SetAxis(sum.axis, sum.heldWithinOne ? std::clamp(sum.value, -1.0f, 1.0f) : sum.value);
}

void DeviceInput::OnKey(const SDL_KeyboardEvent& key, bool down) {
    const engine::Key mapped = ToKey(key.keysym.sym);
    if (mapped == engine::Key::None) return;
    const InputBindings& bindings = InputConfig::Current().bindings;
    // Key events arrive before this frame's FeedAxes, so the slots must be sized here too before
    // one is written.
    pushHeld_.resize(bindings.keyAxes.size(), 0);
    // No early exit: one key may push several axes, and below it may also work several buttons.
    for (std::size_t i = 0; i < bindings.keyAxes.size(); ++i)
        if (bindings.keyAxes[i].key == mapped) pushHeld_[PushOf(i)] = down;
    for (const InputBindings::KeyToButton& bound : bindings.keyButtons)
        if (bound.key == mapped) down ? InputFeed::PressButton(bound.button) : InputFeed::ReleaseButton(bound.button);
    down ? InputFeed::PressKey(mapped) : InputFeed::ReleaseKey(mapped);
}

// A pad button acts only through its bindings. A key pressed this way reaches InputFeed directly
// and does not fill pushHeld_, so it moves no key axis here.
void DeviceInput::OnPadButton(Uint8 button, bool down) {
    const std::optional<PadButton> pad = ToPadButton(button);
    if (!pad) return;
    const InputBindings& bindings = InputConfig::Current().bindings;
    for (const InputBindings::PadToButton& bound : bindings.padButtons)
        if (bound.pad == *pad) down ? InputFeed::PressButton(bound.button) : InputFeed::ReleaseButton(bound.button);
    for (const InputBindings::PadToKey& bound : bindings.padKeys)
        if (bound.pad == *pad) down ? InputFeed::PressKey(bound.key) : InputFeed::ReleaseKey(bound.key);
}

// SDL gives finger positions as fractions of the window, so they become drawing pixels without
// pointScale: 0.25 of a width of 1280 is 320.
Vector2 DeviceInput::TouchPixels(const SDL_TouchFingerEvent& finger) {
    return {finger.x * static_cast<float>(Screen::width), finger.y * static_cast<float>(Screen::height)};
}

void DeviceInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            KeyHints::shown = true;
            // Auto-repeat is left out, so a held key counts as one press.
            if (!e.key.repeat) OnKey(e.key, true);
            break;
        case SDL_KEYUP: OnKey(e.key, false); break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;   // the touch events say it better
            // Added up, since one frame may bring several motion events; y is turned so that
            // moving up is positive.
            mouseDelta_ += Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
            // Mouse positions come in window points: with a pointScale of 2, x 300 is pixel 600.
            const Vector2 at = Vector2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * pointScale;
            InputFeed::MovePointer(MousePointer(at));
            if (!Input::cursorLocked)
                PointerMoved(kMouseFinger, at,
                             Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)} * pointScale);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Other mouse buttons get -1: they still move the pointer but press nothing.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            const Vector2 at = Vector2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * pointScale;
            InputFeed::MovePointer(MousePointer(at));
            if (down) InputFeed::SetPointerIsTouch(false);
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
            InputFeed::SetPointerIsTouch(true);
            KeyHints::shown = false;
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
            // The mouse button is let go with the last finger, not the first: with two down,
            // lifting one leaves touches_ at 1 and the button pressed. The check for more than 0
            // keeps an unmatched release from taking the count below zero.
            if (touches_ > 0 && --touches_ == 0) InputFeed::ReleaseMouseButton(0);
            PointerUp(static_cast<long>(e.tfinger.fingerId));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Kept in sticks_ until the next axis event, so a stick held still goes on steering.
            // The controller's id is not looked at; all controllers write the same two sticks.
            const float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {   // a stick pushed away reads up
                case SDL_CONTROLLER_AXIS_LEFTX: sticks_[0].x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: sticks_[0].y = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: sticks_[1].x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: sticks_[1].y = -v; break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

// The input stack says whose press it is: the on-screen controls' (their button or the joystick),
// the world's (the look drag), or a widget's or a modal screen's (nothing steers).
void DeviceInput::PointerDown(long finger, Vector2 at) {
    const TouchControls* pad = TouchControls::Current();
    if (!pad) return;
    // The input stack wants y from the bottom, while OnButton and the joystick below work with y
    // from the top.
    const InputLayer* owner = InputStack::PointerOwner(BottomLeft(at));
    const InputBindings::TouchLayout touch = InputConfig::Current().bindings.Touch(pad->layout);
    if (owner == pad) {
        if (pad->OnButton(at)) {
            // A second finger on the button is ignored; it neither presses again nor starts the
            // joystick.
            if (jumpFinger_ != kNoFinger) return;
            jumpFinger_ = finger;
            jumpButton_ = touch.button;   // released by name even if the layout changes meanwhile
            InputFeed::PressButton(jumpButton_);
        } else if (joystickFinger_ == kNoFinger) {
            joystickFinger_ = finger;
            // The joystick centres itself where the finger lands, so a touch without a drag steers
            // nothing.
            joystickCentre_ = joystickKnob_ = at;
        }
    } else if ((!owner || owner->level == LayerLevel::World) && lookFinger_ == kNoFinger &&
               (!touch.look.x.empty() || !touch.look.y.empty())) {
        lookFinger_ = finger;
    }
}

void DeviceInput::PointerMoved(long finger, Vector2 at, Vector2 delta) {
    if (finger == joystickFinger_) joystickKnob_ = at;
    if (finger == lookFinger_) lookDelta_ += Vector2{delta.x, -delta.y};
}

// Looks only at the finger's id and not at the current controls, so whatever the finger held is
// let go even if they have changed or gone since the press.
void DeviceInput::PointerUp(long finger) {
    if (finger == jumpFinger_) {
        jumpFinger_ = kNoFinger;
        InputFeed::ReleaseButton(jumpButton_);
    }
    if (finger == joystickFinger_) joystickFinger_ = kNoFinger;
    if (finger == lookFinger_) lookFinger_ = kNoFinger;
}

}  // namespace engine
