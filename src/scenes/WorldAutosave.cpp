#include "scenes/WorldAutosave.h"

#include <cmath>

#include "editing/Builder.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"

void WorldAutosave::OnCreate() {
    // The pause manager's own switch (on this object): opening the pause screen saves, so a player
    // who pauses and then closes the tab keeps everything.
    OnNotice("OnPause", [this] { SaveNow(); });
    OnNotice("OnResume", [this] {
        if (engine::Button* b = button.get()) b->text = "Save";
    });
    StartRoutine(EveryMinute());
}

engine::Routine WorldAutosave::EveryMinute() {
    co_await engine::WaitUntil{[] { return SceneState::current.load_end; }};
    for (;;) {
        co_await engine::WaitSeconds{kEverySeconds};   // scaled: a paused game was saved on pause
        SaveNow();
    }
}

void WorldAutosave::OnPauseChanged(bool paused) {
    if (paused) SaveNow();   // sent to the background, the page hidden, the game closing
}

void WorldAutosave::OnFocusChanged(bool focused) {
    if (!focused) SaveNow();
}

bool WorldAutosave::SaveNow() {
    Builder* world = builder.get();
    if (!world || !SceneState::current.load_end) return true;
    const bool landed = WorldSave::SaveWorld([&] {
        world->Save_butt();   // its own transaction becomes part of this one
        if (alsoSave) alsoSave();
    });
    if (landed) {
        savedAt = engine::Time::rawTime;
        failure.clear();
    } else {
        failure = "The world could not be saved: the preferences store refused the writes. "
                  "The last save is kept as it was.";
        engine::Debug::LogWarning(failure);
    }
    world->lastSaveFailed = !landed;
    world->lastSaveMessage = failure;
    ShowLine();
    return landed;
}

void WorldAutosave::PressSave() {
    const bool landed = SaveNow();
    if (engine::Button* b = button.get()) b->text = landed ? "Saved" : "Save";
}

std::optional<float> WorldAutosave::SecondsSinceSave() const {
    if (!savedAt) return std::nullopt;
    return std::max(0.0f, engine::Time::rawTime - *savedAt);
}

std::string WorldAutosave::SavedLine(std::optional<float> seconds) {
    if (!seconds) return "Not saved yet";
    const int whole = static_cast<int>(std::floor(*seconds));
    if (whole < 120) return "Saved " + std::to_string(whole) + " s ago";
    return "Saved " + std::to_string(whole / 60) + " min ago";
}

void WorldAutosave::OnFrame() {
    // Only while it can be seen: the text is made anew each frame the pause screen is shown.
    if (const engine::Text* text = line.get(); text && text->object().IsOn()) ShowLine();
}

void WorldAutosave::ShowLine() {
    engine::Text* text = line.get();
    if (!text) return;
    const bool failed = !failure.empty();
    text->text = failed ? failure : SavedLine(SecondsSinceSave());
    text->color = failed ? engine::Color{1.0f, 0.55f, 0.5f, 1.0f} : engine::Color::white();
}
