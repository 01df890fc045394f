// The loading bar: holds the value the world builder sets and is drawn filled to it (0..1) when its
// canvas shows it. The value is kept as given (the last loading pass sets a little over 1); only the
// drawing clamps it.
#pragma once

#include "engine/gui/Widget.h"

namespace engine {

class ProgressBar : public Widget {
public:
    ProgressBar() { size = {800.0f, 40.0f}; color = {0.3f, 0.8f, 0.3f, 1.0f}; }

    void SetValue(float v) { value_ = v; }
    float value() const { return value_; }
    float fill() const;   // the drawn share, in [0, 1]; 0 for a value that is not a number

private:
    float value_ = 0.0f;
};

}  // namespace engine
