#include "engine/platform/FirstPlayableFrame.h"

#include "engine/core/Debug.h"
#include "engine/gui/TouchControls.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {

// Taken while the program's statics are made, before main: as near its start as C++ can see.
const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

double FirstPlayableFrame::SinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}

void FirstPlayableFrame::Draw(Scene&) {
    if (seconds_) return;
    ++frame_;
    if (!TouchControls::shown()) return;
    seconds_ = SinceProgramStart();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *seconds_);
    Debug::Log("the world is shown: first playable frame after ", text, " s (frame ", frame_, ")");
}

}  // namespace engine
