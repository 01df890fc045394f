// A pressable widget with a label and an optional picture. It clicks when a press that began on it
// is released on it (a button that appears under a held pointer does not); a click calls every
// listener in the order added. A button that is not interactable is drawn greyed and ignores
// clicks, but still takes its presses from what lies beneath.
#pragma once

#include "engine/gui/Sprite.h"
#include "engine/gui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Button : public Widget {
public:
    std::string text;
    std::string keyboardText;   // shown instead while a keyboard is in use ("Bag  B"); empty: text
    Sprite image;
    bool interactable = true;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    bool Click();   // what a click does; false when not interactable, disabled or inactive
    bool TakesPresses() const override { return true; }

    // Heard on every click that does something, before its listeners (the game's click sound).
    static inline std::function<void()> onAnyClick;

    std::vector<std::function<void()>> onClick;
};

}  // namespace engine
