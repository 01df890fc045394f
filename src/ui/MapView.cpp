#include "ui/MapView.h"

#include "config/GameInput.h"
#include "editing/InventoryGUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Widget.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/render/Camera.h"
#include "ui/MapAnimEndStart.h"
#include "ui/MapCamera.h"

using engine::Input;

// The map's canvas is a panel over the world: its Close button and stick want a free pointer,
// and Escape on it closes the map.
void MapView::OnFirstFrame() {
    if (engine::Canvas* canvas = mapCanvas.get()) {
        canvas->level = engine::LayerLevel::Panel;
        engine::Ref<MapView> self = *this;
        canvas->onEscape = [self] { if (MapView* v = self.get()) v->CloseControl(); };
    }
}

void MapView::OnCreate() {
    // The handler keeps a Ref instead of `this`, so a call that comes after the view is gone does
    // nothing.
    engine::Ref<MapView> self = *this;
    SceneState::current.showMapView = [self](bool open) {
        if (MapView* view = self.get()) open ? view->Open() : view->Close();
    };
}

void MapView::OnFrame() {
    const auto level = map_is_open ? engine::LayerLevel::Panel : engine::LayerLevel::Controls;
    if (!Input::Pressed(GameInput::kMapKey) || !engine::InputStack::KeysReach(level)) return;
    map_is_open ? CloseControl() : MapControl();
}

void MapView::Open() {
    map_is_open = true;
    if (engine::Camera* world = worldCamera.get()) world->enabled = false;
    if (MapCamera* map = mapCamera.get()) {
        if (map->cam) map->cam->enabled = true;
        map->Cam_Open();
    }
    if (engine::Canvas* controls = controlsCanvas.get()) controls->enabled = false;
    if (engine::Canvas* canvas = mapCanvas.get()) canvas->enabled = true;
    if (engine::SceneObject* model = handModel.get()) model->SetOn(false);
    if (engine::SceneObject* marker = playerMarker.get()) marker->SetOn(true);
    if (engine::Widget* aim = crosshair.get()) aim->enabled = false;
    engine::InputStack::DecidePointer();   // the map's Close button and stick want a pointer that shows
}

void MapView::Close() {
    map_is_open = false;
    if (MapAnimEndStart* callbacks = handCallbacks.get()) callbacks->CancelOpen();
    if (engine::Camera* world = worldCamera.get()) world->enabled = true;
    if (MapCamera* map = mapCamera.get())
        if (map->cam) map->cam->enabled = false;
    if (engine::Canvas* controls = controlsCanvas.get()) controls->enabled = true;
    if (engine::Canvas* canvas = mapCanvas.get()) canvas->enabled = false;
    if (engine::SceneObject* model = handModel.get()) model->SetOn(true);
    if (engine::SceneObject* marker = playerMarker.get()) marker->SetOn(false);
    if (engine::Widget* aim = crosshair.get()) aim->enabled = true;
    // Back to the world as it was left: a pointer the window held is held again.
    engine::InputStack::DecidePointer();
}

void MapView::MapControl() {
    if (map_is_open || anim_map || !ControlsShown()) return;
    MapButton(true);
}

void MapView::CloseControl() {
    if (!map_is_open) return;
    CloseMap();
}

void MapView::CloseMap() {
    MapButton(false);
    OnMap(false);
}

void MapView::MapButton(bool is_what) {
    if (SceneState::current.mapButton) {
        SceneState::current.mapButton(is_what);
        return;
    }
    // Until the catch flow's PlayerAI is in the scene: what its MapButton does.
    if (engine::Animator* animator = hand.get()) animator->SetBool(kMapBool, is_what);
    // Set for lowering as well as raising; MapControl refuses to open until it is cleared, which
    // does not happen in this class.
    anim_map = true;
}

void MapView::OnMap(bool open_close) {
    if (SceneState::current.onMap) {
        SceneState::current.onMap(open_close);
        return;
    }
    open_close ? Open() : Close();
}

// The Map button is on the controls: it works where they are seen, in a running game whose block
// picker is closed.
bool MapView::ControlsShown() const {
    // A missing canvas does not block the button, just as a missing picker below counts as closed.
    const engine::Canvas* controls = controlsCanvas.get();
    if (controls && !controls->IsRunning()) return false;
    if (engine::Time::timeScale <= 0.0f || !SceneState::current.load_end) return false;
    const InventoryGUI* picker = object().scene().FindFirst<InventoryGUI>();
    return !picker || !picker->show;
}
