// The debug log, the one place the engine and the game write their messages. Parts are joined
// without separators ("size ", 4 -> "size 4"). Lines go to stderr (in a page, to the browser's
// console at their level) unless a test captures them with a Debug::Capture in scope.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Debug {
public:
    enum class Level { Log, Warning, Fatal };
    using Sink = std::function<void(Level, std::string_view)>;

    template <class... A>
    static void Log(const A&... parts) { Write(Level::Log, Join(parts...)); }
    template <class... A>
    static void LogWarning(const A&... parts) { Write(Level::Warning, Join(parts...)); }
    // A fault the program cannot go on from: the line reaches stderr even while a test captures
    // the log (so a death test and a person both read why), then the program aborts.
    template <class... A>
    [[noreturn]] static void Fatal(const A&... parts) { WriteFatal(Join(parts...)); }

    // Collects every line logged while it lives instead of printing it.
    class Capture {
    public:
        struct Line {
            Level level;
            std::string text;
        };
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& lines() const { return lines_; }
        std::vector<std::string> warnings() const;
        bool Contains(std::string_view fragment) const;

    private:
        std::vector<Line> lines_;
        Sink previous_;
    };

    static Sink SetSink(Sink sink);   // returns the one it replaces; empty means stderr

private:
    static void Write(Level level, std::string_view text);
    [[noreturn]] static void WriteFatal(std::string_view text);

    template <class T>
    static void Append(std::ostringstream& out, const T& part) { out << part; }
    static void Append(std::ostringstream& out, Vector2 v);
    static void Append(std::ostringstream& out, Vector3 v);
    static void Append(std::ostringstream& out, Quaternion q);
    static void Append(std::ostringstream& out, bool b) { out << (b ? "True" : "False"); }

    template <class... A>
    static std::string Join(const A&... parts) {
        std::ostringstream out;
        (Append(out, parts), ...);
        return out.str();
    }
};

}  // namespace engine
