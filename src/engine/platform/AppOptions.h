// The game's command line, read once, by this parser alone (the preferences store gets its file
// from `prefsPath`, never from the arguments): the window size, the preferences file, and a
// screenshot run (draw N frames once the game says it is ready, write a PNG, quit). `--help`
// shows Help(); a mistake is named with the usage line and a pointer to --help, exit status 2.
//   --width W --height H   window size in pixels (default 1280 x 720)
//   --prefs FILE           the preferences store of this run
//   --screenshot FILE      write the last of --frames frames to FILE and quit
//   --frames N             frames to count for --screenshot (default 120)
//   --sound-demo           play each of the game's sounds once and quit
// Values follow as the next argument or after '=' (--frames=300); a repeated option keeps its
// last value; "--" ends the options (the game takes no other arguments).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AppOptions {
    static constexpr int kDefaultScreenshotFrames = 120;
    static constexpr int kMaxFrames = 1000000;
    // The most pixels a side of the window may have: a larger picture costs gigabytes and minutes
    // for every frame. The driver may allow fewer (Application checks once it has a context).
    static constexpr int kMaxSide = 8192;

    int width = 1280;
    int height = 720;
    std::string screenshotPath;
    int frames = 0;   // 0: until the window closes
    std::string prefsPath;   // empty: the store's own choice (environment, data folder)
    std::string screenshotFolder = ".";   // where F2 pictures go
    bool help = false;   // --help or -h: show Help() and run nothing
    bool soundDemo = false;   // --sound-demo: play every sound once, no window

    // Nothing when an argument is wrong; `error` then says which, in one line.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);

    static const char* Usage();   // the one usage line
    // Everything --help shows; `keys` is the game's KEYS section (what each key does), left out
    // when empty.
    static std::string Help(std::string_view keys = {});
};

// The command line as a run of the game answers it: the options to run with, or the text and exit
// status of a run that stops at once (0 after --help, 2 after a mistake).
struct CommandLine {
    std::optional<AppOptions> run;
    int status = 0;
    std::string output;   // for stdout: the help
    std::string errors;   // for stderr: the mistake, the usage line and where to read more

    static CommandLine Read(const std::vector<std::string>& arguments, std::string_view keys = {});
    static CommandLine Read(int argc, const char* const* argv, std::string_view keys = {});
};

}  // namespace engine
