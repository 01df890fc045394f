// Nothing the player did is lost to a closed tab, a phone that stops the app or a crash: the world
// (trees, every chunk's edits, the player's place and the count of creatures in it) is saved as one
// transaction every minute of play, when the game is paused, when the window loses focus or the
// page is hidden, when the game closes and before the scene is left for the menu. In a browser each
// save that landed goes on to the browser's storage at once (engine/platform/WebStorage.h). The
// pause screen's Save line says when the last one landed ("Saved 12 s ago"), or why it did not.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Builder;

namespace engine {
class Button;
class Text;
}  // namespace engine

class WorldAutosave : public engine::Component {
public:
    static constexpr float kEverySeconds = 60.0f;   // of play: the pause stops this clock

    engine::Ref<Builder> builder;      // writes the world's part of the save
    std::function<void()> alsoSave;    // written in the same transaction: the creatures in the world
    engine::Ref<engine::Text> line;       // the pause screen's Save line
    engine::Ref<engine::Button> button;   // the Save button: "Saved" once its press landed

    void OnCreate() override;
    void OnFrame() override;
    void OnPauseChanged(bool paused) override;
    void OnFocusChanged(bool focused) override;

    // False when the store refused it (the last save stays as it was). Before the world is loaded
    // there is nothing of the player's to save, and nothing is written.
    bool SaveNow();
    void PressSave();   // the Save button

    // Real seconds since the last save landed (they run on while paused); none before the first.
    std::optional<float> SecondsSinceSave() const;
    // "Saved 12 s ago", "Saved 3 min ago", "Not saved yet".
    static std::string SavedLine(std::optional<float> seconds);

private:
    engine::Routine EveryMinute();
    void ShowLine();

    std::optional<float> savedAt;   // engine::Time::rawTime of the last save that landed
    std::string failure;            // why the last save did not land; empty when it did
};
