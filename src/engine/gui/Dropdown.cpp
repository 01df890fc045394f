/*
 * Clamps each index before storing it and notifies listeners just on a change.
 */
#include "engine/gui/Dropdown.h"

#include "engine/gui/Listeners.h"

#include <algorithm>

namespace engine {

int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int clamped = Clamp(index);
    // A stored 4 with two options left reads as 1, so setting 1 is silent.
    const bool changed = clamped != value();
    value_ = clamped;
    if (changed) CallListeners(onValueChanged, value_);
}

void Dropdown::SetValueWithoutNotify(int index) { value_ = Clamp(index); }

}  // namespace engine
