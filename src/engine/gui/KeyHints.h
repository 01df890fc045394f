// Whether the screens show what the keys do ("Bag  B", the menu's focus frame). A phone has no
// keyboard, so a finger hides them and a key brings them back. The desktop starts
// with them shown, the browser (most often a phone) without. The window's device layer writes it.
#pragma once

namespace engine {

struct KeyHints {
#ifdef __EMSCRIPTEN__
    static inline bool shown = false;
#else
    static inline bool shown = true;
#endif
};

}  // namespace engine
