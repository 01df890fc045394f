#include "ui/GUIManager.h"

#include <algorithm>

#include "editing/InventoryGUI.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"

using engine::Input;

GUIManager* GUIManager::guimanager() {
    if (GUIManager* cached = _guiManager.get()) return cached;
    GUIManager* found = engine::SceneLoader::GetActiveScene().FindFirst<GUIManager>();
    _guiManager = found;
    return found;
}

bool GUIManager::IsPause() { return engine::Time::timeScale <= 0.0f; }
bool GUIManager::IsPlaying() { return engine::Time::timeScale > 0.0f; }

void GUIManager::OnCreate() {
    OnNotice("OnPause", [this] { OnPause(); });
    OnNotice("OnResume", [this] { OnResume(); });
    if (slider) {
        slider->minValue = kMinViewDistance;
        slider->maxValue = kMaxViewDistance;
        slider->AddListener([this](float) { OnValue_Change(); });
    }
}

int GUIManager::ViewDistanceFrom(int stored) {
    if (stored <= 0) return kDefaultViewDistance;
    return std::clamp(stored, static_cast<int>(kMinViewDistance), static_cast<int>(kMaxViewDistance));
}

// After every component of this object was created, so the first "OnResume" reaches them all.
void GUIManager::OnFirstFrame() {
    engine::Prefs& prefs = engine::Prefs::Current();
    const int stored = prefs.GetInt("PlayerFar", 0);
    if (stored != 0) {
        if (slider) slider->SetValue(static_cast<float>(ViewDistanceFrom(stored)));
        if (player_cam && slider) player_cam->farClipPlane = slider->value();
    } else {
        prefs.SetInt("PlayerFar", kDefaultViewDistance);
        if (slider) slider->SetValue(static_cast<float>(kDefaultViewDistance));
    }
    object().Notify("OnResume");
    Input::cursorVisible = false;
}

void GUIManager::OnFrame() {
    if (SceneState::current.map_is_open) return;
    // The loading screen covers everything; the pause screen would only hide under it.
    if (SceneState::current.load_end && Input::Pressed(engine::Key::Escape)) Toggle();
    if (FreePointerWhileWanted()) return;
    // Tab gives the mouse back without pausing, so it can work the on-screen controls as a finger
    // does; a click in the world takes it again.
    if (IsPlaying() && Input::Pressed(engine::Key::Tab)) {
        Input::cursorVisible = true;
        Input::cursorLocked = false;
    }
    CaptureOnClick();
    if (!Input::cursorVisible) Input::cursorLocked = true;
}

// A catch, the bag or a dialog wants the pointer for swipes and presses: it is free meanwhile, and
// held by the window again afterwards if it was held before.
bool GUIManager::FreePointerWhileWanted() {
    if (SceneState::current.PointerFree() || ModalShown()) {
        if (!pointerFreed_) heldBeforeFreeing_ = !Input::cursorVisible;
        pointerFreed_ = true;
        Input::cursorVisible = true;
        Input::cursorLocked = false;
        return true;
    }
    if (pointerFreed_) {
        pointerFreed_ = false;
        if (heldBeforeFreeing_ && IsPlaying()) {
            Input::cursorVisible = false;
            Input::cursorLocked = true;
        }
    }
    return false;
}

// A dialog or a full-screen advertisement lies over everything and is worked by presses.
bool GUIManager::ModalShown() const {
    // Through the canvases alone, allocating nothing: this runs every frame.
    for (const engine::Canvas* canvas : engine::Canvas::all())
        if (canvas->modal && canvas->enabled && canvas->object().IsOn() && &canvas->object().scene() == &object().scene())
            return true;
    return false;
}

// A window that lost focus gave its pointer back; the first click in it takes the pointer again
// (and does nothing else: the block editor ignores clicks while the pointer is free). A click on
// the on-screen controls is the mouse working them, as a finger would: the pointer stays free.
void GUIManager::CaptureOnClick() {
    if (IsPause() || !Input::cursorVisible || PickerOpen()) return;
    if (Input::MouseReleased(0) && !engine::TouchControls::pad.mouseOnControls) Input::cursorVisible = false;
}

void GUIManager::OnFocusChanged(bool focused) {
    if (focused) return;
    Input::cursorVisible = true;
    Input::cursorLocked = false;
}

void GUIManager::PauseButton() { Toggle(); }
void GUIManager::On_Save_Restart() { Toggle(); }

void GUIManager::OnValue_Change() {
    if (!slider) return;
    if (player_cam) player_cam->farClipPlane = slider->value();
    engine::Prefs::Current().SetInt("PlayerFar", static_cast<int>(slider->value()));
}

void GUIManager::OnPause() {
    Input::cursorVisible = true;
    Input::cursorLocked = false;
    engine::Time::timeScale = 0.0f;
}

void GUIManager::OnResume() {
    Input::cursorVisible = false;
    Input::cursorLocked = true;
    engine::Time::timeScale = 1.0f;
}

void GUIManager::Toggle() {
    if (SceneState::current.map_is_open) return;
    const bool paused = IsPause();
    object().Notify(paused ? "OnResume" : "OnPause");
    if (engine::SceneObject* panel = panel_pause.get()) panel->SetOn(!paused);
    // Resuming gives back what the pause covered: controls that a catching view, the bag or the
    // map had put away stay away instead of popping up over them.
    if (engine::SceneObject* controls = Controls_panel.get()) {
        if (!paused) controlsShownBeforePause_ = controls->IsOnSelf();
        controls->SetOn(paused && controlsShownBeforePause_);
    }
}

// While the block picker is open its clicks choose blocks; they must not take the pointer away.
bool GUIManager::PickerOpen() const {
    const InventoryGUI* picker = object().scene().FindFirst<InventoryGUI>();
    return picker && picker->show;
}
