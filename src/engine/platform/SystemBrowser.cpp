#include "engine/platform/SystemBrowser.h"

#include "engine/core/Debug.h"

#include <cerrno>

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

bool OpenInSystemBrowser(const std::string& address) {
    if (!IsWebAddress(address)) {
        Debug::LogWarning("not a web address, so not opened: '", address, "'");
        return false;
    }
    if (!StartDetached({"xdg-open", address})) {
        Debug::LogWarning("the browser could not be started for ", address);
        return false;
    }
    Debug::Log("opened in the browser: ", address);
    return true;
}

}  // namespace engine
