/*
 * Bounds the drawn share, testing for NaN first because std::clamp would pass it through.
 */
#include "engine/gui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ProgressBar::fill() const { return std::isnan(value_) ? 0.0f : std::clamp(value_, 0.0f, 1.0f); }

}  // namespace engine
