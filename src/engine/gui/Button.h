// A pressable widget with a label and an optional picture. Clicks call every listener in the order
// added; a button that is not interactable is drawn greyed and ignores clicks.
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
    bool Click();   // what a press does; false when not interactable, disabled or inactive

    std::vector<std::function<void()>> onClick;
};

}  // namespace engine
