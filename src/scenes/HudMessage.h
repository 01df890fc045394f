// The line over the world view that answers a press which did nothing ("Choose a block first") or
// says what came of one: shown for a few seconds of real time, the newest words replacing the
// last. It fills SceneState's `say`; the text starts hidden.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Text.h"

class HudMessage : public engine::Component {
public:
    static constexpr float kSeconds = 3.5f;

    engine::Ref<engine::Text> line;

    void OnCreate() override;
    void OnFrame() override;
    void Say(const std::string& words);

private:
    float shownFor_ = 0.0f;
};
