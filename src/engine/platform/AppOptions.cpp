#include "engine/platform/AppOptions.h"

#include <charconv>

namespace engine {

namespace {

bool ReadInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: blockworld [--width W] [--height H] [--prefs FILE] [--screenshot FILE [--frames N]]";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        bool ok = true;
        if (name == "--width") ok = ReadInt(value, 64, 16384, options.width);
        else if (name == "--height") ok = ReadInt(value, 64, 16384, options.height);
        else if (name == "--frames") ok = ReadInt(value, 1, 100000000, options.frames);
        else if (name == "--screenshot") options.screenshotPath = value;
        else if (name == "--prefs") options.prefsPath = value;
        else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 120;
    return options;
}

}  // namespace engine
