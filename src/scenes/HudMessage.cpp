#include "scenes/HudMessage.h"

#include "engine/core/Time.h"
#include "state/SceneState.h"

void HudMessage::OnCreate() {
    engine::Ref<HudMessage> self = *this;
    SceneState::current.say = [self](const std::string& words) {
        if (HudMessage* message = self.get()) message->Say(words);
    };
}

void HudMessage::Say(const std::string& words) {
    engine::Text* text = line.get();
    if (!text) return;
    text->text = words;
    text->enabled = true;
    shownFor_ = 0.0f;
}

// Real time: a word said just before a pause is still there to read after it.
void HudMessage::OnFrame() {
    engine::Text* text = line.get();
    if (!text || !text->enabled) return;
    shownFor_ += engine::Time::rawFrameTime;
    if (shownFor_ >= kSeconds) text->enabled = false;
}
