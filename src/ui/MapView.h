// The switch between the player's view of the world and the map: the world camera, the map camera
// (with its MapCamera), the on-screen controls' canvas and the map's canvas, the hand that raises
// the map and the player's marker. Open and Close are what the catch flow's `OnMap(true/false)`
// does to the views; the map controls (the Map button, the map's Close button, the key M) come
// here and are ignored while the hand's map animation runs.
//
// Until the catch flow's PlayerAI fills SceneState's mapButton and onMap, this component does
// their work itself (the hand's "Map" bool and `anim_map`; Open and Close), so the map works on
// its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/SceneState.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class SceneObject;
class Widget;
}  // namespace engine

class MapAnimEndStart;
class MapCamera;

class MapView : public engine::Component {
public:
    static constexpr const char* kMapBool = "Map";   // the hand's animator: hold the map up

    static inline bool& map_is_open = SceneState::current.map_is_open;
    static inline bool& anim_map = SceneState::current.anim_map;

    engine::Ref<engine::Camera> worldCamera;
    engine::Ref<MapCamera> mapCamera;              // its object carries the map's camera
    engine::Ref<engine::Canvas> controlsCanvas;
    engine::Ref<engine::Canvas> mapCanvas;
    engine::Ref<engine::Animator> hand;            // the hand's animator (`rukaa_`)
    engine::Ref<MapAnimEndStart> handCallbacks;    // its pending open, cancelled by a close
    engine::Ref<engine::SceneObject> handModel;    // hidden while the map shows: it lies under the camera
    engine::Ref<engine::SceneObject> playerMarker; // shown only while the map shows
    engine::Ref<engine::Widget> crosshair;         // aims in the world view only

    void OnCreate() override;    // fills SceneState's showMapView
    void OnFirstFrame() override;   // the map canvas's input layer
    void OnFrame() override;     // the key M

    // What opening and closing do to the views.
    void Open();
    void Close();

    // The controls. The Map button works only while the controls are shown, the map is closed and
    // no map animation runs; the Close button only while the map is open.
    void MapControl();
    void CloseControl();
    // What the close control does: the hand lowers the map and the world view comes back.
    void CloseMap();

private:
    void MapButton(bool is_what);   // through the catch flow's MapButton when it is there
    void OnMap(bool open_close);    // through the catch flow's OnMap when it is there
    bool ControlsShown() const;
};
