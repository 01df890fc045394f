// The render module's place in the frame loop: visibility after OnAfterFrame (step 6), always, and
// the drawing of the cameras (step 7) when a GL renderer is attached. Without one this is the
// null backend of headless runs: visibility is computed exactly as in a window, nothing is drawn.
#pragma once

#include "engine/core/Loop.h"
#include "engine/render/GLRenderer.h"

#include <memory>

namespace engine {

class RenderHooks : public FrameHooks {
public:
    RenderHooks() = default;                          // headless
    explicit RenderHooks(std::unique_ptr<GLRenderer> renderer) : renderer_(std::move(renderer)) {}

    void RefreshVisibility(Scene& scene) override;
    void Draw(Scene& scene) override;

    GLRenderer* renderer() const { return renderer_.get(); }   // nothing when headless

private:
    std::unique_ptr<GLRenderer> renderer_;
};

}  // namespace engine
