/*
 * Turns the command line into either settings for a run or text to print with an exit status. A
 * table lists the accepted options with the kind of value each takes; the parser walks the
 * arguments once from left to right, looks each one up there, and stops at the first mistake with
 * a message. Rules that join two options are checked after the walk, so options may come in any
 * order. CommandLine::Read wraps the parser and sorts its result into errors, help text or options
 * to run with.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kProgram = "blockworld";

enum class Takes { Nothing, Number, Text };

struct Option {
    std::string_view name;
    Takes takes;
    int low = 0, high = 0;   // the range of a number
};

// A row here only makes an option known: Parse picks the field to fill by name, and its last
// branches take whatever is left. A new Number row without its own branch would land in frames, a
// new Text row in prefsPath, and a new Nothing row would show the help.
constexpr Option kOptions[] = {
    {"--width", Takes::Number, 64, AppOptions::kMaxSide},
    {"--height", Takes::Number, 64, AppOptions::kMaxSide},
    {"--frames", Takes::Number, 1, AppOptions::kMaxFrames},
    {"--screenshot", Takes::Text},
    {"--prefs", Takes::Text},
    {"--sound-demo", Takes::Nothing},
    {"--help", Takes::Nothing},
    {"-h", Takes::Nothing},
};

// Matches the whole name exactly, so abbreviations such as --wid are unknown. The pointer leads
// into the constant table and stays valid.
const Option* Find(std::string_view name) {
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The next argument is another option rather than this one's value: `--screenshot --frames 5`
// forgot the file name. (A file that starts with "--" can still be given as --screenshot=--x.)
bool LooksLikeAnOption(std::string_view argument) {
    return argument.starts_with("--") || argument == "-h";
}

// Reads a whole decimal number within low..high, both included. std::from_chars skips no spaces
// and takes no plus sign, so " 64" and "+64" give nothing.
std::optional<int> ReadInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "640px" stops at the p. A number too big for an int
    // comes back as an error code, not as a wrapped value.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: blockworld [--width W] [--height H] [--prefs FILE] [--screenshot FILE [--frames N]]";
}

std::string AppOptions::Help(std::string_view keys) {
    // The ranges and defaults in this text are written by hand, so a change to the table's limits
    // or to the defaults must be repeated here. The text is split in two so the key list can sit
    // before the examples; empty keys drop the KEYS heading too.
    return std::string(Usage()) + R"(

Blockworld: walk, swim, dig and build in a world of cubic blocks, generated from seeds and lit by
the sun, and catch the creatures that roam it with a swipe of the ball. It starts in the main menu;
a new world is built around you behind a loading screen, then you stand in it. The world, its
edits, your creatures and balls are kept in the preferences store. Watching a video in the bag
gives 10 balls (the game's own placeholder video: nothing is downloaded).

OPTIONS
  --width W          window width in pixels, 64 to 8192 (default 1280)
  --height H         window height in pixels, 64 to 8192 (default 720)
  --prefs FILE       keep this run's preferences and world in FILE instead of the usual store
  --screenshot FILE  write a PNG picture of the world to FILE and quit (no window needed)
  --frames N         frames drawn for --screenshot once you stand, 1 to 1000000 (default 120)
  --sound-demo       play each of the game's sounds once, its name printed, and quit
  -h, --help         show this help and quit
  A value may also follow '=' (--frames=300). A repeated option keeps its last value.
  '--' ends the options.

ENVIRONMENT
  BLOCKWORLD_PREFS   the preferences store when --prefs is not given
  XDG_DATA_HOME      the usual store is $XDG_DATA_HOME/blockworld/prefs.sqlite
                     (without it, ~/.local/share/blockworld/prefs.sqlite)
  SDL_VIDEODRIVER    'offscreen' draws without a display; only for --screenshot runs

)" + (keys.empty() ? std::string() : "KEYS\n" + std::string(keys) + "\n") + R"(EXAMPLES
  blockworld                                    play in a window with the usual store
  blockworld --prefs /tmp/try.sqlite            a fresh world that leaves yours alone
  BLOCKWORLD_PREFS=~/other.sqlite blockworld    another store, chosen by the environment
  SDL_VIDEODRIVER=offscreen blockworld --screenshot shot.png --frames 300
                                                a picture of the world, without a display

EXIT STATUS
  0 done; 2 a wrong command line, no display, a window larger than the OpenGL driver draws,
  or a picture path that cannot be written (the preferences store's own file among them);
  3 the OpenGL driver cannot draw the world; 4 the picture could not be written;
  5 the world was not ready for the picture in time; 6 stopped (a signal, the window
  closed) before the picture was written
)";
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments, error);
}

// On failure returns nothing and puts one sentence in error; on success error is left as it was.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    AppOptions options;
    bool framesGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A view into the caller's vector: name and value below point there too, and the settings
        // copy what they keep.
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty argument count as plain words and are refused. After "--"
        // everything is refused, even a known option.
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            error = "unexpected argument " + Quoted(argument) + " (the game takes only options)";
            return std::nullopt;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Splits at the first '=' only, so --prefs=a=b gives the value "a=b". Short options are
        // not split: -h=1 is looked up whole and is unknown.
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option " + Quoted(name);
            return std::nullopt;
        }
        if (option->takes == Takes::Nothing) {
            // Tests whether a value was given, not whether it has text, so --help= is refused as
            // well.
            if (value) {
                error = "option " + Quoted(name) + " takes no value";
                return std::nullopt;
            }
            if (name == "--sound-demo") {
                options.soundDemo = true;
                continue;
            }
            // Mistakes before the help option still win: --bogus --help fails, while --help
            // --bogus shows the help.
            options.help = true;   // what follows is not read: the help is all this run does
            return options;
        }
        if (!value) {
            // The bounds test must come first, as it guards the read of the next argument. A
            // negative number is not taken for an option, so --width -5 gets the clearer message
            // about the range.
            if (i + 1 >= arguments.size() || LooksLikeAnOption(arguments[i + 1])) {
                error = "option " + Quoted(name) + " needs a value";
                return std::nullopt;
            }
            // Moving i on keeps the value from being read again as an argument of its own.
            value = arguments[++i];
        }
        // An empty path must stop here, because the check after the loop reads an empty
        // screenshotPath as no screenshot asked for.
        if (value->empty()) {
            error = "option " + Quoted(name) + " needs a non-empty value";
            return std::nullopt;
        }
        if (option->takes == Takes::Number) {
            const std::optional<int> number = ReadInt(*value, option->low, option->high);
            if (!number) {
                error = "option " + Quoted(name) + " needs a whole number from " + std::to_string(option->low) +
                        " to " + std::to_string(option->high) + ", not " + Quoted(*value);
                return std::nullopt;
            }
            if (name == "--width") options.width = *number;
            else if (name == "--height") options.height = *number;
            else {
                options.frames = *number;
                framesGiven = true;
            }
        } else if (name == "--screenshot") {
            options.screenshotPath = *value;
        } else {
            options.prefsPath = *value;
        }
    }
    // Waits until every argument is read, so --frames 5 --screenshot a.png is as good as the other
    // order.
    if (framesGiven && options.screenshotPath.empty()) {
        error = "option '--frames' needs --screenshot FILE: it counts the frames drawn for the picture";
        return std::nullopt;
    }
    if (!options.screenshotPath.empty() && !framesGiven) options.frames = kDefaultScreenshotFrames;
    return options;
}

// Fills one of three: errors with status 2, output with the help, or run with the options. For
// help and for a run, status keeps its initial value.
CommandLine CommandLine::Read(const std::vector<std::string>& arguments, std::string_view keys) {
    CommandLine line;
    std::string error;
    std::optional<AppOptions> options = AppOptions::Parse(arguments, error);
    if (!options) {
        line.status = 2;
        line.errors = std::string(kProgram) + ": " + error + "\n" + AppOptions::Usage() + "\ntry '" +
                      std::string(kProgram) + " --help' for more information\n";
    } else if (options->help) {
        line.output = AppOptions::Help(keys);
    } else {
        line.run = std::move(options);
    }
    return line;
}

CommandLine CommandLine::Read(int argc, const char* const* argv, std::string_view keys) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Read(arguments, keys);
}

}  // namespace engine
