#include "ui/GUIManager.h"

#include <algorithm>

#include "config/GameInput.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Slider.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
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
// The pause panel's canvas is the pause layer: over the world and the panels, taking every press
// beneath it, and Escape on it resumes.
void GUIManager::OnFirstFrame() {
    if (engine::SceneObject* panel = panel_pause.get())
        if (auto* canvas = panel->Get<engine::Canvas>()) {
            canvas->level = engine::LayerLevel::Pause;
            canvas->modal = true;
            engine::Ref<GUIManager> self = *this;
            canvas->onEscape = [self] { if (GUIManager* m = self.get()) m->Toggle(); };
        }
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
}

// Tab gives the mouse back without pausing, so it can work the on-screen controls as a finger
// does; a click in the world takes it again.
void GUIManager::OnFrame() {
    if (IsPlaying() && Input::Pressed(GameInput::kFreeMouseKey) && engine::InputStack::KeysReach(level))
        engine::InputStack::FreePointer();
}

void GUIManager::OnFocusChanged(bool focused) {
    if (!focused) engine::InputStack::FreePointer();
}

void GUIManager::PauseButton() { Toggle(); }
void GUIManager::On_Save_Restart() { Toggle(); }

void GUIManager::OnValue_Change() {
    if (!slider) return;
    if (player_cam) player_cam->farClipPlane = slider->value();
    engine::Prefs::Current().SetInt("PlayerFar", static_cast<int>(slider->value()));
}

void GUIManager::OnPause() { engine::Time::timeScale = 0.0f; }

void GUIManager::OnResume() {
    engine::Time::timeScale = 1.0f;
    engine::InputStack::HoldPointer();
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
    engine::InputStack::DecidePointer();
}
