/*
 * Both setters store what Constrain returns; only SetValue calls the listeners, and only after
 * storing, so they can read the new value.
 */
#include "engine/gui/Slider.h"

#include "engine/gui/Listeners.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    if (std::isnan(v)) v = minValue;
    // The ends may be given in reverse, while std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float constrained = Constrain(v);
    if (constrained == value_) return;
    value_ = constrained;
    CallListeners(onValueChanged, value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

}  // namespace engine
