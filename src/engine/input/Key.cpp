/*
 * Maps a key code to the text on its cap: letters and digits come from a table built on first use,
 * the named keys from a switch, and the rest give "?".
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {

namespace {

// "A".."Z" and "0".."9", built once so each name lives as long as the program.
const char* CharacterName(int code) {
    static const std::array<std::string, 128> names = [] {
        std::array<std::string, 128> all;
        // Letter codes are lower case and the capital lies 32 below: 'w' is 119, and 119 - 32 = 87
        // is 'W'.
        for (int c = 0; c < 128; ++c) all[static_cast<std::size_t>(c)] = std::string(1, static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
        return all;
    }();
    return names[static_cast<std::size_t>(code)].c_str();
}

}  // namespace

const char* KeyName(Key key) {
    const int code = static_cast<int>(key);
    // The ranges also keep the code inside the table of 128, which CharacterName indexes without a
    // check.
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return CharacterName(code);
    switch (key) {
        case Key::Backspace: return "Backspace";
        case Key::Tab: return "Tab";
        case Key::Return: return "Return";
        case Key::Escape: return "Escape";
        case Key::Space: return "Space";
        case Key::Slash: return "/";
        case Key::Delete: return "Delete";
        case Key::UpArrow: return "Up";
        case Key::DownArrow: return "Down";
        case Key::RightArrow: return "Right";
        case Key::LeftArrow: return "Left";
        // Left and right share a name, so a name does not identify one key.
        case Key::RightShift: case Key::LeftShift: return "Shift";
        case Key::RightControl: case Key::LeftControl: return "Ctrl";
        case Key::RightAlt: case Key::LeftAlt: return "Alt";
        default: return "?";
    }
}

}  // namespace engine
