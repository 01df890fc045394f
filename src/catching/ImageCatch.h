// The portrait of a creature just caught, shown over the world view: its short animation (a pop in,
// a hold, a fade) ends by hiding the image (`ImageOff`). Scaled time: it waits while paused.
#pragma once

#include "engine/core/Component.h"

class ImageCatch : public engine::Component {
public:
    static constexpr float kSeconds = 2.5f;

    void OnActivated() override;
    void ImageOff();

private:
    engine::Routine Animation();
};
