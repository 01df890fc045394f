// The window and the frame loop of a real run: an SDL2 window with an OpenGL 3.3 core context (a
// real context without a screen under SDL_VIDEODRIVER=offscreen), device input into the input
// layer, the physics of each fixed step, the cameras and the GUI drawn every frame, window events
// turned into the application's focus and pause notifications, F2 for a screenshot.
//
//     engine::Application app(options);
//     return app.Run([] { RegisterScenes(); engine::SceneLoader::Load("Menu"); });
//
// Without a display Run says how to run instead and answers non-zero.
#pragma once

#include "engine/core/Loop.h"
#include "engine/gui/GuiPass.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/RenderHooks.h"

#include <functional>
#include <memory>

struct SDL_Window;

namespace engine {

class Application {
public:
    explicit Application(AppOptions options) : options_(std::move(options)) {}
    ~Application();

    // `sceneSetup` registers the scenes and asks for the first one; returns the exit status.
    int Run(const std::function<void()>& sceneSetup);
    void Quit() { quitting_ = true; }

    Loop& loop() { return loop_; }
    PhysicsWorld& physics() { return physics_; }
    const AppOptions& options() const { return options_; }

private:
    class Events;
    class Present;

    bool OpenWindow();
    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& event);
    void Shutdown();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Loop loop_;
    PhysicsWorld physics_;
    DeviceInput input_;
    std::unique_ptr<RenderHooks> render_;
    std::unique_ptr<GuiPass> gui_;
    std::unique_ptr<FrameHooks> events_;
    std::unique_ptr<FrameHooks> present_;
    bool quitting_ = false;
    bool screenshotRequested_ = false;
    bool captureThisFrame_ = false;   // the --screenshot picture is taken before this frame is shown
    bool screenshotFailed_ = false;
    bool imguiEvents_ = false;
    bool minimized_ = false;   // a restore resumes only what a minimise paused
};

}  // namespace engine
