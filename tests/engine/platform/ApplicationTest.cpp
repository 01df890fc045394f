// Whole runs of the window loop under SDL_VIDEODRIVER=offscreen: a real OpenGL context, no screen.
#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>

using namespace engine;

namespace {

struct PauseListener : Component {
    static inline std::vector<std::string> heard;
    void OnPauseChanged(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnFocusChanged(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// Plays window and keyboard events into SDL's queue, as a person at the window would.
struct EventScript : Component {
    static inline std::vector<std::pair<int, SDL_Event>> events;
    int frame = 0;
    void OnFrame() override {
        ++frame;
        for (auto& [at, event] : events)
            if (at == frame) SDL_PushEvent(&event);
    }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

void RedSquareScene(Scene& scene) {
    SceneObject& eye = scene.CreateObject("eye");
    eye.tag = "MainCamera";
    eye.Add<Camera>();
    eye.Add<PauseListener>();
    eye.Add<EventScript>();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{1, -1, 5}, {1, 1, 5}, {-1, 1, 5}, {-1, -1, 5}});
    mesh->SetTriangles(std::vector<int>{2, 1, 0, 3, 2, 0}, 0);
    SceneObject& square = scene.CreateObject("square");
    square.Add<MeshHolder>(mesh);
    static Material red(ShaderKind::Unlit);   // drawers do not own their materials: it outlives the scene
    red.color = Color::red();
    square.Add<MeshDrawer>(std::vector<const Material*>{&red});

    SceneObject& hud = scene.CreateObject("hud");
    hud.Add<Canvas>();
    Image& badge = scene.CreateObject("badge", &hud.transform()).Add<Image>();
    badge.anchor = badge.pivot = {0.0f, 0.0f};   // the bottom-left corner
    badge.size = {200, 200};
    badge.color = Color::green();
}

// The offscreen driver, or a display to open a window on (Xvfb will do).
bool CanDraw() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (driver && std::string(driver) == "offscreen") || (!driver && std::getenv("DISPLAY"));
}

}  // namespace

TEST(Application, ScreenshotRunWritesAReadablePictureOfTheScene) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    const auto path = std::filesystem::temp_directory_path() /
                      ("render-screenshot-test-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    RenderSettings::Reset();
    RenderSettings::skyColor = Color::blue();
    PauseListener::heard.clear();

    std::string error;
    Application app(*AppOptions::Parse({"--screenshot", path.string(), "--frames", "3",
                                        "--width", "160", "--height", "120"}, error));
    const int status = app.Run([] {
        SceneLoader::Register("square", RedSquareScene);
        SceneLoader::Load("square");
    });
    ASSERT_EQ(status, 0);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * 160 + x) * 4; };
    EXPECT_EQ(at(80, 60)[0], 255);   // the square in the middle
    EXPECT_EQ(at(80, 60)[2], 0);
    EXPECT_EQ(at(5, 5)[2], 255);     // sky in the corner
    EXPECT_EQ(at(5, 5)[0], 0);
    EXPECT_EQ(at(5, 115)[1], 255);   // the GUI's green badge at the bottom left, over the sky
    EXPECT_EQ(at(5, 115)[2], 0);
    stbi_image_free(pixels);
    std::filesystem::remove(path);

    EXPECT_EQ(PauseListener::heard, std::vector<std::string>{"pause"});   // the end of a run pauses
}

TEST(Application, WindowEventsReachComponentsAndClosingPausesBeforeQuitting) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    const auto folder = std::filesystem::temp_directory_path() / ("render-f2-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PauseListener::heard.clear();
    SDL_Event f2{};
    f2.type = SDL_KEYDOWN;
    f2.key.keysym.sym = SDLK_F2;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EventScript::events = {{1, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                           {2, WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                           {3, WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                           {4, f2},
                           {5, WindowEvent(SDL_WINDOWEVENT_RESTORED)},   // un-maximised: never paused
                           {6, quit}};

    AppOptions options;
    options.width = 96;
    options.height = 64;
    options.frames = 1000;   // the close ends the run long before
    options.screenshotFolder = folder.string();
    Application app(options);
    const int status = app.Run([] {
        SceneLoader::Register("square", RedSquareScene);
        SceneLoader::Load("square");
    });
    EventScript::events.clear();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(PauseListener::heard, (std::vector<std::string>{"blur", "pause", "resume", "pause"}));
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info((folder / "screenshot-1.png").string().c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 96);
    std::filesystem::remove_all(folder);
}

// Whether the system pointer shows is the game's to say: the GUI must not show it again each frame
// between the window's updates of it (a hidden pointer would flicker).
struct PointerHider : Component {
    static inline std::vector<int> shown;   // SDL's pointer visibility while the GUI is painted
    void OnFrame() override {
        Input::cursorLocked = false;
        Input::cursorVisible = false;
    }
    void OnInterface() override { shown.push_back(SDL_ShowCursor(SDL_QUERY)); }
};

TEST(Application, APointerTheGameHidesStaysHidden) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    PointerHider::shown.clear();
    AppOptions options;
    options.width = 96;
    options.height = 64;
    options.frames = 4;
    Application app(options);
    EXPECT_EQ(app.Run([] {
        SceneLoader::Register("hidden pointer", [](Scene& scene) {
            scene.CreateObject("hider").Add<PointerHider>();
        });
        SceneLoader::Load("hidden pointer");
    }), 0);
    Input::cursorVisible = true;
    ASSERT_EQ(PointerHider::shown.size(), 4u);
    for (std::size_t frame = 1; frame < 4; ++frame) EXPECT_EQ(PointerHider::shown[frame], SDL_DISABLE) << frame;
}

// Runs an empty game under the given video driver and gives its status and what it said.
static std::pair<int, std::string> RunUnderVideoDriver(const char* driver) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", driver, 1);
    Application app(AppOptions{});
    Debug::Capture log;
    const int status = app.Run([] {});
    std::string said;
    for (const auto& line : log.lines()) said += line.text + "\n";
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    return {status, said};
}

TEST(Application, WithoutADisplayItSaysHowToRunAndFails) {
    const auto [status, said] = RunUnderVideoDriver("no-such-display");
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
}

// With no display SDL can fall back to a driver that draws nowhere: an endless run nobody can see
// or close is refused, while a run of a fixed number of frames still works there.
TEST(Application, AnEndlessRunIntoNoWindowIsRefusedWithAClearWord) {
    const auto [status, said] = RunUnderVideoDriver("offscreen");
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("no display"), std::string::npos);
    EXPECT_NE(said.find("--screenshot FILE --frames N"), std::string::npos);
}
