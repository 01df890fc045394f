// The game's command line: window size, a preferences file for the game to open, and a
// screenshot run (draw N frames offscreen-capable, write a PNG, quit).
//   --width W --height H   window size in pixels (default 1280 x 720)
//   --screenshot FILE      after --frames frames, write FILE and quit
//   --frames N             frames to run (default 120 with --screenshot, otherwise unlimited)
//   --prefs FILE           passed through to the game's preferences store
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    int width = 1280;
    int height = 720;
    std::string screenshotPath;
    int frames = 0;   // 0: until the window closes
    std::string prefsPath;
    std::string screenshotFolder = ".";   // where F2 pictures go

    // Nothing when an argument is wrong; `error` then says which.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace engine
