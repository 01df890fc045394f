// When the player could first play: the first frame whose on-screen controls are shown, which is
// the frame the loading screen gives way to the world. Said once on the debug log with the seconds
// since the program started, so the desktop and the browser builds can be held against each other;
// the browser build also hands it to the page.
#pragma once

#include "engine/core/Loop.h"

#include <optional>

namespace engine {

class FirstPlayableFrame : public FrameHooks {
public:
    void Draw(Scene&) override;

    std::optional<double> seconds() const { return seconds_; }   // since the program started
    int frame() const { return frame_; }                         // frames drawn until then

    static double SinceProgramStart();

private:
    std::optional<double> seconds_;
    int frame_ = 0;
};

}  // namespace engine
