// A value dragged between minValue and maxValue (rounded when wholeNumbers). Changing it calls the
// listeners with the new value; setting the value it already has calls none.
#pragma once

#include "engine/gui/Widget.h"

#include <functional>
#include <vector>

namespace engine {

class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;

    float value() const { return value_; }
    void SetValue(float v);   // clamped into the range; listeners hear a change
    void SetValueWithoutNotify(float v);
    void AddListener(std::function<void(float)> listener) { onValueChanged.push_back(std::move(listener)); }
    bool TakesPresses() const override { return true; }

    std::vector<std::function<void(float)>> onValueChanged;

private:
    float Constrain(float v) const;
    float value_ = 0.0f;
};

}  // namespace engine
