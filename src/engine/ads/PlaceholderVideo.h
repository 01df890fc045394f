// The local service's stand-in for a video advertisement: a full-screen picture drawn by code
// (coloured blocks drifting over a dark sky around the game's name) that runs for the
// placement's length, with the time left and a bar. It can be skipped once 5 seconds have run
// (the Skip button, or Escape) and closed once it has run to the end (the Close button, or
// Enter); a press works it with the mouse and a finger alike. Its canvas is the topmost input
// layer, modal: every press and Escape are its own, so Escape never also pauses the game under it. Closed after the end it reports Finished, skipped before
// the end Skipped, in the frame after; it counts no time while the application is paused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class Image;
class ProgressBar;
class Scene;
class Text;

class PlaceholderVideo : public Component {
public:
    static constexpr float kSkipAfter = 5.0f;
    static constexpr int kSortingOrder = 30000;   // over every screen of the game
    static constexpr const char* kName = "Advertisement";

    struct Setup {
        float seconds = 8.0f;
        std::string title;
        FinishCallback onFinish;
    };
    // The whole placeholder: its canvas, picture, texts, bar and buttons.
    static SceneObject& Build(Scene& scene, Setup setup);

    float length() const { return length_; }
    float elapsed() const { return elapsed_; }
    bool ended() const { return elapsed_ >= length_; }
    bool canSkip() const { return !done() && !ended() && elapsed_ >= kSkipAfter; }
    bool done() const { return result_.has_value(); }   // skipped or closed; gone next frame

    bool Skip();    // false (and nothing happens) while skipping is not allowed
    bool Close();   // false before the end

    void OnFrame() override;
    void OnPauseChanged(bool paused) override { paused_ = paused; }
    // The game's sounds are hushed while the advertisement is on the screen.
    void OnActivated() override;
    void OnRemoved() override;

    Ref<Canvas> canvas;
    Ref<Button> skipButton;
    Ref<Button> closeButton;
    Ref<Text> skipIn;      // "Skip in 3" until skipping is allowed
    Ref<Text> timeLeft;    // "Ends in 12 s", then "Thanks for watching"
    Ref<ProgressBar> bar;
    std::vector<Ref<Image>> blocks;

private:
    void Finish(ShowResult result);
    void Refresh();

    float length_ = 8.0f;
    float elapsed_ = 0.0f;
    bool paused_ = false;
    FinishCallback onFinish_;
    std::optional<ShowResult> result_;
    int finishedInFrame_ = 0;
};

}  // namespace engine
