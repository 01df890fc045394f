// On the hand that raises the map: what its animation states ask for. Leaving the resting state
// starts a wait of 0.85 s of game time (the hand raising the map), after which the map opens;
// leaving the closing state ends the map animation, so world throws may go again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "state/SceneState.h"

class MapView;

class MapAnimEndStart : public engine::Component {
public:
    static constexpr float kOpenDelay = 0.85f;   // seconds: as long as the hand takes to raise the map
    static constexpr int kStart = -1;            // the hand left "NON"
    static constexpr int kEnd = 0;               // the hand left "MapClose"

    static inline bool& anim_map = SceneState::current.anim_map;

    // Opens the map when the catch flow's player component has not taken over `onMap` yet.
    engine::Ref<MapView> view;

    void AnimaCallBacks(int start_end);
    engine::Routine anim_time(float wait);
    // A close while the hand still raises the map: the pending open must not come after it.
    void CancelOpen();
    bool openPending() const { return hasRoutines(); }
};
