/*
 * Turns two animator state exits into callback calls. The handlers hold a Ref and test it at each
 * exit, because the animator may outlast the callbacks.
 */
#include "ui/anima.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "ui/MapAnimEndStart.h"

void anima::AttachTo(engine::Animator& animator, MapAnimEndStart& callbacks) {
    engine::Ref<MapAnimEndStart> target = callbacks;
    animator.OnStateLeft(kRest, [target] {
        if (MapAnimEndStart* c = target.get()) c->AnimaCallBacks(MapAnimEndStart::kStart);
    });
    animator.OnStateLeft(kClosing, [target] {
        if (MapAnimEndStart* c = target.get()) c->AnimaCallBacks(MapAnimEndStart::kEnd);
    });
}
