/*
 * Passes the frame loop's two render steps on, drawing at whatever size Screen holds at that
 * moment.
 */
#include "engine/render/RenderHooks.h"

#include "engine/render/Screen.h"
#include "engine/render/Visibility.h"

namespace engine {

void RenderHooks::RefreshVisibility(Scene& scene) { Visibility::Refresh(scene); }

void RenderHooks::Draw(Scene& scene) {
    if (renderer_) renderer_->DrawScene(scene, Screen::width, Screen::height);
}

}  // namespace engine
