// A choice among a few labelled options, all shown side by side; a press on one chooses it. `value` is the chosen index; changing it (by the player or
// SetValue) calls the listeners with the new index, and setting the same index again calls none.
#pragma once

#include "engine/gui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Dropdown : public Widget {
public:
    std::vector<std::string> options;
    bool interactable = true;
    float fontSize = 24.0f;   // reference pixels of the options' labels

    int value() const { return Clamp(value_); }   // inside the options even after they shrank
    void SetValue(int index);   // clamped into the options; listeners hear a change
    void SetValueWithoutNotify(int index);
    void AddListener(std::function<void(int)> listener) { onValueChanged.push_back(std::move(listener)); }
    bool TakesPresses() const override { return true; }

    std::vector<std::function<void(int)>> onValueChanged;

private:
    int Clamp(int index) const;
    int value_ = 0;
};

}  // namespace engine
