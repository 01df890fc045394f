// Keyboard keys as the game names them. The values are the engine's key codes (printable keys are
// their lower-case character, so Slash is 47 and Escape 27), which is what on-screen controls send.
#pragma once

namespace engine {

enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

inline constexpr int kKeyCodeCount = 512;   // every Key value is below this

// The key as a keyboard's cap says it ("W", "Space", "Escape", "Up"); "?" for none.
const char* KeyName(Key key);

}  // namespace engine
