#include "engine/platform/SystemBrowser.h"

#include "engine/core/Debug.h"

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

namespace engine {

bool IsWebAddress(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the child needs is made before the fork: after it only exec and _exit run.
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild runs the program; the child ends at once so that the game reaps it here
        // and the program, now without a parent, is reaped by the system when it ends.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#ifdef __EMSCRIPTEN__
// A new tab of the page's browser, which cannot reach back into the game: its opener is cut before
// it loads. ('noopener' among window.open's features would do the same but answer null whether
// or not the tab opened, and a tab the browser blocked must be told from one it opened.)
EM_JS(int, OpenInNewTab, (const char* address), {
    var tab = null;
    try { tab = window.open(UTF8ToString(address), '_blank'); } catch (error) { tab = null; }
    if (!tab) return 0;
    try { tab.opener = null; } catch (error) {}
    return 1;
});

// Said on the page, over the game: the player pressed a button and nothing came.
EM_JS(void, SayOnThePage, (const char* text), {
    if (typeof blockworld !== 'undefined' && blockworld.notice) blockworld.notice(UTF8ToString(text));
});
#endif

bool OpenInSystemBrowser(const std::string& address) {
    if (!IsWebAddress(address)) {
        Debug::LogWarning("not a web address, so not opened: '", address, "'");
        return false;
    }
#ifdef __EMSCRIPTEN__
    if (!OpenInNewTab(address.c_str())) {
        const std::string said = "The browser did not open " + address +
                                 " (a blocked pop-up?). Allow pop-ups for this page, or open it yourself.";
        Debug::LogWarning(said);
        SayOnThePage(said.c_str());
        return false;
    }
    Debug::Log("opened in a new tab: ", address);
    return true;
#endif
    if (!StartDetached({"xdg-open", address})) {
        Debug::LogWarning("the browser could not be started for ", address);
        return false;
    }
    Debug::Log("opened in the browser: ", address);
    return true;
}

}  // namespace engine
