// The platform's opener of addresses. In a browser: a new tab (window.open), cut off from the game;
// one the browser blocks is said on the page and answers false. On the desktop: `xdg-open` started with the address as its one argument,
// through fork and execvp and never through a shell, so no character of an address can run a
// command. Only web addresses (http:// and https://, without spaces or control characters) are
// handed over; anything else is refused and reported. The opener runs detached: the game never
// waits for the browser, and leaves no zombie process behind.
#pragma once

#include <string>
#include <vector>

namespace engine {

bool OpenInSystemBrowser(const std::string& address);

// What OpenInSystemBrowser does once the address is accepted: starts `argv[0]` (looked up on
// PATH) with the arguments as given, detached. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);

bool IsWebAddress(const std::string& address);

}  // namespace engine
