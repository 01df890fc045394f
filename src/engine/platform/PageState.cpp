/*
 * Builds the page's JSON by hand, appending to one string from front to back. ToJson writes the
 * keys in a fixed order and hands texts, numbers and rectangles to the helpers, which append to
 * that same string.
 */
#include "engine/platform/PageState.h"

#include <cstdio>

namespace engine {

namespace {

void Quoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        } else {
            out += c;   // UTF-8 passes as it is
        }
    }
    out += '"';
}

// Six significant digits: 1234567 comes out as 1.23457e+06, which JSON accepts. The value must be
// finite, since JSON has no nan or inf.
void Number(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    out += text;
}

void RectArray(std::string& out, Rect r) {
    out += '[';
    Number(out, r.x);
    out += ',';
    Number(out, r.y);
    out += ',';
    Number(out, r.width);
    out += ',';
    Number(out, r.height);
    out += ']';
}

}  // namespace

std::string PageState::ToJson() const {
    std::string out = "{\"frame\":" + std::to_string(frame);
    out += ",\"playing\":";
    out += playing ? "true" : "false";
    out += ",\"paused\":";
    out += paused ? "true" : "false";
    out += ",\"firstPlayableSeconds\":";
    if (firstPlayableSeconds) Number(out, *firstPlayableSeconds);
    else out += "null";
    out += ",\"frameMilliseconds\":";
    Number(out, frameMilliseconds);
    out += ",\"screen\":[" + std::to_string(screenWidth) + "," + std::to_string(screenHeight) + "]";
    out += ",\"eye\":";
    if (eye) {
        out += '[';
        Number(out, eye->x);
        out += ',';
        Number(out, eye->y);
        out += ',';
        Number(out, eye->z);
        out += ']';
    } else {
        out += "null";
    }
    out += ",\"jump\":";
    RectArray(out, jump);
    out += ",\"buttons\":[";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"text\":";
        Quoted(out, buttons[i].text);
        out += ",\"rect\":";
        RectArray(out, buttons[i].rect);
        out += '}';
    }
    // Inserted unquoted, so it must already be valid JSON.
    out += "],\"test\":" + test + "}";
    return out;
}

}  // namespace engine
