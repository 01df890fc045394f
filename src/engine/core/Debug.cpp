#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Never destroyed: hooks that log while statics are torn down at exit still find it.
Debug::Sink& CurrentSink() {
    // Made on first use, so logging from another file's static initialisers works too.
    static auto* sink = new Debug::Sink;
    return *sink;
}

}  // namespace

Debug::Sink Debug::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

namespace {

#ifdef __EMSCRIPTEN__
// In a page both standard streams end in the browser's console, standard error as errors; each
// level goes to its own console call instead (browser/console.js), so that only faults are errors.
EM_JS(void, PrintToPage, (int level, const char* text, int length), {
    const line = UTF8ToString(text, length);
    if (typeof blockworld !== 'undefined' && blockworld.logLine) blockworld.logLine(level, line);
    else (level === 0 ? console.log : level === 1 ? console.warn : console.error)(line);
});
#endif

void PrintLine(Debug::Level level, std::string_view text) {
#ifdef __EMSCRIPTEN__
    PrintToPage(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
#else
    const char* prefix = level == Debug::Level::Warning ? "warning: " : level == Debug::Level::Fatal ? "fatal: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
#endif
}

}  // namespace

void Debug::Write(Level level, std::string_view text) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    PrintLine(level, text);
}

void Debug::WriteFatal(std::string_view text) {
    if (const Sink& sink = CurrentSink()) sink(Level::Fatal, text);
    PrintLine(Level::Fatal, text);
    std::fflush(stderr);
    std::abort();
}

void Debug::Append(std::ostringstream& out, Vector2 v) { out << '(' << v.x << ", " << v.y << ')'; }
void Debug::Append(std::ostringstream& out, Vector3 v) {
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
void Debug::Append(std::ostringstream& out, Quaternion q) {
    out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

Debug::Capture::Capture() {
    // The sink holds this, so a Capture must stay in place while it lives; the text is copied
    // because the view may not outlast the call.
    previous_ = SetSink([this](Level level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

Debug::Capture::~Capture() { SetSink(std::move(previous_)); }

std::vector<std::string> Debug::Capture::warnings() const {
    std::vector<std::string> found;
    for (const Line& line : lines_)
        if (line.level == Level::Warning) found.push_back(line.text);
    return found;
}

bool Debug::Capture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
