#include "ui/MapAnimEndStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "ui/MapView.h"

void MapAnimEndStart::AnimaCallBacks(int start_end) {
    if (start_end == kStart) {
        StopRoutines();   // one pending open at a time
        StartRoutine(anim_time(kOpenDelay));
    } else if (start_end == kEnd) {
        anim_map = false;
    }
}

engine::Routine MapAnimEndStart::anim_time(float wait) {
    co_await engine::WaitSeconds{wait};   // scaled time: a pause holds the hand where it is
    // Closed meanwhile by someone who did not cancel: the hand no longer holds the map up.
    if (const engine::Animator* hand = Get<engine::Animator>(); hand && !hand->GetBool("Map")) co_return;
    if (SceneState::current.onMap) {
        SceneState::current.onMap(true);
    } else if (MapView* map = view.get()) {
        map->Open();
    }
}

void MapAnimEndStart::CancelOpen() { StopRoutines(); }
