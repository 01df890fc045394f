// Pauses and resumes the game scene: the time scale goes to 0 and back to 1, and "OnPause" or
// "OnResume" is sent to the components of this object (the crosshair and the pause screen switch
// themselves on it). Also owns the view-distance slider, kept as "PlayerFar".
//
// It is the world's input layer, shown once the world is built: a press that nothing above takes
// is the world's, and Escape that nothing above uses pauses. The player looks around with the
// pointer held from the start and after every resume; Tab or a window that lost focus frees it (the
// game runs on) and a click in the world takes it back. Whether the window holds it is the input
// stack's decision.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputLayer.h"
#include "state/SceneState.h"

namespace engine {
class Camera;
class SceneObject;
class Slider;
}  // namespace engine

class GUIManager : public engine::Component, public engine::InputLayer {
public:
    static constexpr int kDefaultViewDistance = 80;
    static constexpr float kMinViewDistance = 20.0f;
    static constexpr float kMaxViewDistance = 200.0f;
    // The view distance a stored "PlayerFar" gives: the default for none, 0 or a negative one, else
    // the stored one within the slider's range.
    static int ViewDistanceFrom(int stored);

    // The cached instance; when none is cached, the first one of the scene is cached and given.
    static GUIManager* guimanager();
    static bool IsPause();
    static bool IsPlaying();

    void OnCreate() override;
    void OnFirstFrame() override;   // view distance, then the first resume
    void OnFrame() override;
    void OnFocusChanged(bool focused) override;

    void PauseButton();
    void On_Save_Restart();   // the same toggle: nothing is saved or restarted
    void OnValue_Change();
    void OnPause();
    void OnResume();

    GUIManager() : InputLayer(engine::LayerLevel::World) {}
    bool LayerShown() const override { return IsRunning() && SceneState::current.load_end; }
    bool Covers(engine::Vector2) const override { return true; }
    bool UsesEscape() const override { return true; }
    void Escape() override { Toggle(); }

    static inline engine::Ref<GUIManager>& _guiManager = SceneState::current.guiManager;
    engine::Ref<engine::SceneObject> panel_pause;
    engine::Ref<engine::SceneObject> Controls_panel;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Camera> player_cam;

private:
    void Toggle();
    bool controlsShownBeforePause_ = true;   // what a resume gives back
};
