/*
 * Routes every line to one sink shared by the whole program, or to stderr while that sink is
 * empty. A Capture swaps its own sink in and puts the previous one back when it ends, so nested
 * captures must end in the reverse order of their start.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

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

void PrintToStderr(Debug::Level level, std::string_view text) {
    const char* prefix = level == Debug::Level::Warning ? "warning: " : level == Debug::Level::Fatal ? "fatal: " : "";
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Debug::Write(Level level, std::string_view text) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    PrintToStderr(level, text);
}

void Debug::WriteFatal(std::string_view text) {
    if (const Sink& sink = CurrentSink()) sink(Level::Fatal, text);
    PrintToStderr(Level::Fatal, text);
    // abort need not flush open streams.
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
