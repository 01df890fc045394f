// Start-up: until the window and the scenes exist, runs the engine's frame loop headless over an
// empty scene for a few frames and says what it did.
#include <cstdio>

#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

int main() {
    constexpr int kFrames = 10;
    constexpr float kFrameSeconds = 0.01f;   // the menu's target of 100 frames per second

    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    engine::SceneManager::LoadPendingScene();

    engine::Loop loop;
    loop.RunFrames(kFrames, kFrameSeconds);
    std::printf("ran %d frames headless (%.2f s of game time, scene \"%s\")\n", engine::Time::frameCount,
                engine::Time::time, engine::SceneManager::GetActiveScene().name().c_str());
    engine::SceneManager::Reset();
    return 0;
}
