#include "engine/platform/Application.h"

#include "engine/audio/Sound.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameRate.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SoundOutput.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {

// Step 1 of the frame: window and device events.
class Application::Events : public FrameHooks {
public:
    explicit Events(Application& app) : app_(app) {}
    void ReadEvents() override { app_.PumpEvents(); }

private:
    Application& app_;
};

namespace {

// The first free "screenshot-N.png": a picture taken earlier is never overwritten.
std::string NextScreenshotPath(const std::string& folder) {
    std::error_code ignored;   // a folder that cannot be made shows up as a failed write, with its path
    std::filesystem::create_directories(folder, ignored);
    for (int n = 1;; ++n) {
        const auto path = std::filesystem::path(folder) / ("screenshot-" + std::to_string(n) + ".png");
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return path.string();
    }
}

}  // namespace

// The end of step 7: the frame goes to the screen (and to a picture when asked).
class Application::Present : public FrameHooks {
public:
    explicit Present(Application& app) : app_(app) {}
    void Draw(Scene&) override {
        if (app_.captureThisFrame_ &&
            !SaveScreenshot(app_.options_.screenshotPath, Screen::width, Screen::height))
            app_.screenshotFailed_ = true;
        if (app_.screenshotRequested_) {
            app_.screenshotRequested_ = false;
            SaveScreenshot(NextScreenshotPath(app_.options_.screenshotFolder), Screen::width, Screen::height);
        }
        SDL_GL_SwapWindow(app_.window_);
    }

private:
    Application& app_;
};

Application::~Application() { Shutdown(); }

bool Application::OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning("no display: ", SDL_GetError(),
                          "\n  set DISPLAY to run in a window (Xvfb works too),"
                          "\n  or use SDL_VIDEODRIVER=offscreen with --screenshot FILE --frames N");
        return false;
    }
    // Without a display SDL may fall back to a driver that draws nowhere; a game nobody can see
    // or stop is worse than a clear word, unless a run of a fixed number of frames was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && options_.frames <= 0) {
        Debug::LogWarning("no display: this run would draw into no window (video driver \"", driver, "\")."
                          "\n  set DISPLAY to run in a window (Xvfb works too),"
                          "\n  or add --screenshot FILE --frames N to draw N frames into a picture");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2, on a canvas the page sizes, drawn at the device's own pixels.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("Blockworld", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, windowFlags);
    if (!window_) {
        Debug::LogWarning("no window could be opened: ", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::LogWarning("no OpenGL 3.3 core context: ", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!FitsTheDriver()) return false;
    SDL_GL_SetSwapInterval(options_.screenshotPath.empty() ? 1 : 0);
    MeasureWindow();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    return true;
}

// A window the driver cannot draw at its full size would give a cut or a black picture.
bool Application::FitsTheDriver() {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int most = std::min({AppOptions::kMaxSide, static_cast<int>(viewport[0]), static_cast<int>(viewport[1]),
                               static_cast<int>(renderbuffer)});
    if (most <= 0 || (options_.width <= most && options_.height <= most)) return true;
    Debug::LogWarning("a window of ", options_.width, " x ", options_.height, " pixels is more than this OpenGL "
                      "driver draws: at most ", most, " pixels a side (--width, --height)");
    return false;
}

int Application::Run(const std::function<void()>& sceneSetup) {
    // Found out before anything starts, not after the last frame of a long run.
    if (!options_.screenshotPath.empty()) {
        if (auto problem = ScreenshotPathProblem(options_.screenshotPath)) {
            Debug::LogWarning("screenshot: cannot write '", options_.screenshotPath, "': ", *problem);
            return 2;
        }
    }
    if (!OpenWindow()) {
        Shutdown();
        return 2;
    }
    auto renderer = GLRenderer::Create();
    if (!renderer) {
        Debug::LogWarning("the world shaders could not be built on this OpenGL driver");
        Shutdown();
        return 3;
    }
    render_ = std::make_unique<RenderHooks>(std::move(renderer));
    gui_ = std::make_unique<GuiPass>();
    if (gui_->StartPainting(render_->renderer()->resources(), [] { ImGui_ImplSDL2_NewFrame(); }))
        imguiEvents_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    events_ = std::make_unique<Events>(*this);
    present_ = std::make_unique<Present>(*this);
    loop_.AddHooks(*events_);
    loop_.AddHooks(physics_);
    loop_.AddHooks(*render_);
    loop_.AddHooks(*gui_);
    loop_.AddHooks(firstPlayable_);
    loop_.AddHooks(*present_);
    StartSound();

    previousOpener_ = SetAddressOpener(OpenInSystemBrowser);
    openerInstalled_ = true;

    if (sceneSetup) sceneSetup();
    SceneLoader::LoadPendingScene();
#ifdef __EMSCRIPTEN__
    return RunInBrowser();
#endif

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A run of N frames counts them from the moment the game is ready for them (the first frame
    // when it never said what it waits for); the frames before are drawn but not counted.
    bool counting = !pictureReady_;
    int waited = 0, counted = 0;
    bool gaveUp = false;
    while (!quitting_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A screenshot run steps a steady 60 frames a second, so its picture does not depend on speed.
        const float seconds = options_.screenshotPath.empty()
                                  ? static_cast<float>(static_cast<double>(now - last) / frequency)
                                  : 1.0f / 60.0f;
        last = now;
        const bool lastFrame = options_.frames > 0 && counting && counted + 1 >= options_.frames;
        captureThisFrame_ = lastFrame && !options_.screenshotPath.empty();
        loop_.Frame(seconds);
        if (lastFrame) {
            pictureTaken_ = captureThisFrame_;
            break;
        }
        // Without vertical sync nothing paces the frames: wait out the rest of the asked-for one.
        if (options_.screenshotPath.empty() && SDL_GL_GetSwapInterval() == 0) {
            const double wait = FrameRate::RemainingSeconds(
                static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        if (counting) {
            ++counted;
        } else if (options_.frames > 0) {
            ++waited;
            counting = pictureReady_();
            if (counting)
                Debug::Log("after ", waited, " frames of waiting for ", waitingFor_, ", ", options_.frames,
                           " more frames to count");
            else if (waited >= maxWaitFrames_) {
                Debug::LogWarning("waited ", maxWaitFrames_, " frames for ", waitingFor_,
                                  "; it never came, so no picture was taken");
                gaveUp = true;
                break;
            }
        }
        // Without vertical sync nothing paces the frames: wait out the rest of the asked-for one.
        if (options_.screenshotPath.empty() && SDL_GL_GetSwapInterval() == 0) {
            const double wait = FrameRate::RemainingSeconds(
                static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    loop_.BroadcastPauseChanged(true);   // what saves on pause is never lost on close
    SceneLoader::Reset();
    Shutdown();
    if (gaveUp) return 5;
    if (screenshotFailed_) return 4;
    // SDL turns SIGINT and SIGTERM into a quit: a picture run stopped so has no picture to show.
    if (!options_.screenshotPath.empty() && !pictureTaken_) {
        Debug::LogWarning("stopped before the picture was taken; nothing was written to '",
                          options_.screenshotPath, "'");
        return 6;
    }
    return 0;
}

// The drawing's size in pixels, and how many of them make one of the window's points.
void Application::MeasureWindow() {
    SDL_GL_GetDrawableSize(window_, &Screen::width, &Screen::height);
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    input_.pointScale = points > 0 ? static_cast<float>(Screen::width) / static_cast<float>(points) : 1.0f;
    Screen::pixelsPerPoint = input_.pointScale;
}

void Application::PumpEvents() {
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (imguiEvents_) ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) quitting_ = true;
        else if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event);
        else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && !event.key.repeat)
            screenshotRequested_ = true;
        else if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
        input_.Handle(event);
    }
    input_.EndFrame();
    SDL_SetRelativeMouseMode(Input::cursorLocked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(Input::cursorVisible && !Input::cursorLocked ? SDL_ENABLE : SDL_DISABLE);
}

void Application::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: MeasureWindow(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: loop_.BroadcastFocusChanged(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: loop_.BroadcastFocusChanged(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetHidden(true); break;
        case SDL_WINDOWEVENT_RESTORED: SetHidden(false); break;   // also the end of a maximised state, which paused nothing
        default: break;
    }
}

// A hidden window pauses the game and hushes every sound; showing it again resumes only what
// hiding paused.
void Application::SetHidden(bool hidden) {
    if (hidden == minimized_) return;
    minimized_ = hidden;
    Sound::SetHushed(Hush::Hidden, hidden);
    loop_.BroadcastPauseChanged(hidden);
}

void Application::StartSound() {
    if (!soundBank_) return;
    sound_ = std::make_unique<SoundOutput>(soundBank_);
    if (sound_->Open()) loop_.AddHooks(*sound_);
    else sound_.reset();
}

void Application::Shutdown() {
    if (sound_) loop_.RemoveHooks(*sound_);
    sound_.reset();
    if (openerInstalled_) SetAddressOpener(std::move(previousOpener_));
    openerInstalled_ = false;
    if (events_) loop_.RemoveHooks(*events_);
    loop_.RemoveHooks(physics_);
    if (render_) loop_.RemoveHooks(*render_);
    if (gui_) loop_.RemoveHooks(*gui_);
    loop_.RemoveHooks(firstPlayable_);
    if (present_) loop_.RemoveHooks(*present_);
    if (imguiEvents_) ImGui_ImplSDL2_Shutdown();
    imguiEvents_ = false;
    gui_.reset();
    render_.reset();
    events_.reset();
    present_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
}

}  // namespace engine
