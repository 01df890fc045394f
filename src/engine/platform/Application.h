// The window and the frame loop of a real run: an SDL2 window with an OpenGL 3.3 core context (a
// real context without a screen under SDL_VIDEODRIVER=offscreen), device input into the input
// layer, the physics of each fixed step, the cameras and the GUI drawn every frame, window events
// turned into the application's focus and pause notifications, F2 for a screenshot, and the
// system browser as the opener of addresses (engine/core/OpenAddress.h) while it runs.
//
//     engine::Application app(options);
//     return app.Run([] { RegisterScenes(); engine::SceneLoader::Load("Menu"); });
//
// Without a display Run says how to run instead and answers non-zero. Every message goes to the
// debug log (engine/core/Debug.h). In a browser (WebLoop.cpp) the same window is the page's canvas
// with a WebGL 2 context, the page calls each frame, and Run never returns.
#pragma once

#include "engine/audio/SoundBank.h"
#include "engine/core/Loop.h"
#include "engine/core/OpenAddress.h"
#include "engine/gui/GuiPass.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/FirstPlayableFrame.h"
#include "engine/platform/SoundOutput.h"
#include "engine/render/RenderHooks.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Application {
public:
    explicit Application(AppOptions options) : options_(std::move(options)) {}
    ~Application();

    static constexpr int kMaxWaitFrames = 20000;   // for the game to get ready for a run's frames

    // `sceneSetup` registers the scenes and asks for the first one; returns the exit status: 0,
    // 2 (no display, no window, a window larger than the driver draws, a picture path that cannot
    // be written), 3 (no world shaders on this driver), 4 (the picture could not be written), 5
    // (the game never got ready), 6 (a picture run stopped, by a signal or by closing the window,
    // before its picture).
    int Run(const std::function<void()>& sceneSetup);
    // What the frames of a run of --frames N wait for: they count from the first frame after
    // which `ready` answers true (checked after every frame, for up to `maxWaitFrames` frames).
    // `waitingFor` names it in the message when it never comes. Without it they count at once.
    void SetPictureReady(std::function<bool()> ready, std::string waitingFor,
                         int maxWaitFrames = kMaxWaitFrames) {
        pictureReady_ = std::move(ready);
        waitingFor_ = std::move(waitingFor);
        maxWaitFrames_ = maxWaitFrames;
    }
    void Quit() { quitting_ = true; }
    // The sounds of the run: with them, Run opens the audio device (silence without one).
    void SetSounds(std::shared_ptr<const SoundBank> bank) { soundBank_ = std::move(bank); }

    // The browser build's side of the loop (WebLoop.cpp): one frame, called by the page; the page
    // was hidden (false) or shown again.
    void BrowserFrame();
    void PageShown(bool shown);

    Loop& loop() { return loop_; }
    PhysicsWorld& physics() { return physics_; }
    const AppOptions& options() const { return options_; }

private:
    class Events;
    class Present;

    bool OpenWindow();
    bool FitsTheDriver();
    int RunInBrowser();   // WebLoop.cpp
    void MeasureWindow();
    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& event);
    void StartSound();
    void SetHidden(bool hidden);   // minimised, or the page hidden: the application's pause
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
    std::shared_ptr<const SoundBank> soundBank_;
    std::unique_ptr<SoundOutput> sound_;
    FirstPlayableFrame firstPlayable_;
    std::function<bool()> pictureReady_;
    std::string waitingFor_;
    int maxWaitFrames_ = kMaxWaitFrames;
    bool quitting_ = false;
    bool screenshotRequested_ = false;
    bool captureThisFrame_ = false;   // the --screenshot picture is taken before this frame is shown
    bool screenshotFailed_ = false;
    bool pictureTaken_ = false;   // the last frame of a picture run was drawn and written
    bool imguiEvents_ = false;
    bool minimized_ = false;   // a restore resumes only what a minimise (or a hidden page) paused
    AddressOpener previousOpener_;   // put back when the window goes
    bool openerInstalled_ = false;
};

}  // namespace engine
