// The frame loop in a browser. A page that loops by itself never draws and never hears its events,
// so the browser calls BrowserFrame once per display refresh (emscripten_set_main_loop) and Run
// does not come back. The page's hiding (another tab, the phone's home button, closing it) is the
// application's pause, as a minimised window is on the desktop; browser/pre.js hears it and copies the
// saves to the browser's storage right after. Each frame the game's state goes to the page
// (PageState) for its download screen and for the browser test.
#ifdef __EMSCRIPTEN__

#include "engine/platform/Application.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/TouchControls.h"
#include "engine/core/Debug.h"
#include "engine/platform/PageState.h"
#include "engine/platform/PageTest.h"
#include "engine/platform/WebStorage.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <emscripten.h>

namespace engine {

namespace {

Application* running = nullptr;
double lastFrameMs = 0;
double workMs = 0;

EM_JS(void, TellThePage, (const char* json), {
    if (typeof blockworld !== 'undefined') blockworld.onFrame(UTF8ToString(json));
});

// The browser test's next request (PageTest.h) into `name`; false when none waits.
EM_JS(int, TakeTestRequest, (char* name, int size), {
    if (typeof blockworld === 'undefined' || !blockworld.tests || !blockworld.tests.length) return 0;
    stringToUTF8(blockworld.tests.shift(), name, size);
    return 1;
});

EM_JS(void, TellThePageItStopped, (), {
    if (typeof blockworld !== 'undefined') blockworld.onStopped();
});

void BrowserFrameOf(void* app) { static_cast<Application*>(app)->BrowserFrame(); }

}  // namespace

// Called by browser/pre.js on visibilitychange, pagehide and pageshow.
extern "C" EMSCRIPTEN_KEEPALIVE void blockworld_page_shown(int shown) {
    if (running) running->PageShown(shown != 0);
}

int Application::RunInBrowser() {
    running = this;
    web::KeepSavesInBrowser();
    // 0: at the display's own rate; true: Run ends here and the browser calls each frame.
    emscripten_set_main_loop_arg(BrowserFrameOf, this, 0, true);
    return 0;
}

void Application::BrowserFrame() {
    if (quitting_) {
        emscripten_cancel_main_loop();
        loop_.BroadcastPauseChanged(true);   // what saves on pause is never lost on close
        SceneLoader::Reset();
        Shutdown();
        web::SaveToBrowserNow();
        running = nullptr;
        TellThePageItStopped();
        return;
    }
    const double now = emscripten_get_now();
    const float seconds = lastFrameMs > 0 ? static_cast<float>((now - lastFrameMs) / 1000.0) : 1.0f / 60.0f;
    lastFrameMs = now;
    char request[64];
    while (TakeTestRequest(request, sizeof request))
        if (!PageTest::Run(request)) Debug::LogWarning("the page asked for '", request, "', which the game does not know");
    loop_.Frame(seconds);
    const double work = emscripten_get_now() - now;
    workMs = workMs > 0 ? workMs * 0.95 + work * 0.05 : work;

    PageState state;
    state.frame = Time::frameCount;
    state.playing = TouchControls::shown();
    state.paused = Time::timeScale <= 0.0f;
    state.firstPlayableSeconds = firstPlayable_.seconds();
    state.frameMilliseconds = workMs;
    state.screenWidth = Screen::width;
    state.screenHeight = Screen::height;
    state.jump = TouchControls::JumpButtonRect();
    if (const Camera* camera = Camera::main()) state.eye = camera->transform().Position();
    if (gui_)
        for (const GuiPass::ShownButton& button : gui_->shownButtons())
            state.buttons.push_back({button.text, button.rect});
    state.test = PageTest::FactsJson();
    TellThePage(state.ToJson().c_str());
}

// A hidden page pauses the game as a minimised window does, and showing it again resumes only
// what hiding paused.
void Application::PageShown(bool shown) { SetHidden(!shown); }

}  // namespace engine

#endif
