// What the player's camera sees with its eye under water: the water's faces are drawn from above
// only, so without this the sea floor would look like dry land. While the eye is in a water cell
// the sky and fog turn water blue and the view closes in; out of the water both come back as
// they were.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class Map;

namespace engine {
class Camera;
}

class UnderwaterView : public engine::Component {
public:
    static constexpr engine::Color kWaterColor{0.12f, 0.28f, 0.52f, 1.0f};
    static constexpr float kUnderwaterFar = 20.0f;

    engine::Ref<Map> map;   // set by the scene wiring

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnRemoved() override;

    bool underwater() const { return underwater_; }

private:
    void Surface();

    engine::Ref<engine::Camera> camera;
    bool underwater_ = false;
    engine::Color airSky{};
    float airFar = 0.0f;
    float airFogStart = 0.0f;
};
