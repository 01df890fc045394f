/*
 * Builds the placeholder as one root object with a child for each widget, then drives it from
 * OnFrame. The frame moves a clock on, and Refresh derives what is shown from that clock alone.
 * Skip and Close both end in Finish, which only records the result and hides the canvas; a later
 * OnFrame destroys the object and calls the callback. The hush on the game's sounds is set on
 * activation and lifted by Finish or by removal, whichever comes first.
 */
#include "engine/ads/PlaceholderVideo.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

template <class W>
W& AddWidget(Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent.transform()).Add<W>();
}

// The drifting blocks: colour, size and the two rates and phases of their paths. The paths stay
// inside 720 x 720 reference pixels around the centre, what a screen held either way shows.
struct BlockLook {
    Color color;
    float size, rateX, rateY, phase;
};
// Refresh pairs entry i with blocks[i], which Build fills by walking this table in order, so the
// two must keep the same order.
constexpr BlockLook kBlocks[] = {
    {{0.35f, 0.72f, 0.25f, 1.0f}, 150.0f, 0.50f, 0.37f, 0.0f},   // grass
    {{0.55f, 0.38f, 0.22f, 1.0f}, 120.0f, 0.31f, 0.53f, 1.3f},   // dirt
    {{0.25f, 0.50f, 0.95f, 0.9f}, 130.0f, 0.43f, 0.29f, 2.6f},   // water
    {{0.92f, 0.84f, 0.52f, 1.0f}, 100.0f, 0.61f, 0.47f, 3.9f},   // sand
    {{0.60f, 0.60f, 0.64f, 1.0f}, 110.0f, 0.27f, 0.41f, 5.2f},   // stone
    {{0.95f, 0.55f, 0.20f, 1.0f}, 80.0f, 0.71f, 0.33f, 0.7f},    // a lamp
};
// The largest block is 150 wide and swells to 168, so its edge gets to 250 + 84 = 334, inside the
// 360 that half of 720 allows.
constexpr float kReach = 250.0f;   // reference pixels from the centre

// Rounding up keeps a countdown from showing 0 while time remains: 2.1 gives 3 and 0.1 gives 1.
// Times already past give 0.
int WholeSecondsLeft(float seconds) { return static_cast<int>(std::ceil(std::max(seconds, 0.0f))); }

}  // namespace

SceneObject& PlaceholderVideo::Build(Scene& scene, Setup setup) {
    SceneObject& root = scene.CreateObject(kName);
    Canvas& canvas = root.Add<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.modal = true;
    canvas.level = LayerLevel::Advertisement;
    PlaceholderVideo& video = root.Add<PlaceholderVideo>();
    video.canvas = canvas;
    // A length of zero or less becomes 0, so ended() is true from the start: the Close card shows
    // at once and skipping is never allowed.
    video.length_ = std::max(setup.seconds, 0.0f);
    video.onFinish_ = std::move(setup.onFinish);

    auto& sky = AddWidget<Image>(scene, root, "Sky");
    sky.size = {20000.0f, 20000.0f};
    sky.color = {0.06f, 0.08f, 0.17f, 1.0f};
    for (const BlockLook& look : kBlocks) {
        auto& block = AddWidget<Image>(scene, root, "Block");
        block.size = {look.size, look.size};
        block.color = look.color;
        video.blocks.push_back(block);
    }

    auto& title = AddWidget<Text>(scene, root, "Title");
    title.text = setup.title;
    title.fontSize = 76.0f;
    title.size = {700.0f, 110.0f};
    title.position = {0.0f, 40.0f};
    title.outline = true;
    auto& line = AddWidget<Text>(scene, root, "Line");
    line.text = "A short break: the game goes on right after";
    line.fontSize = 26.0f;
    line.size = {700.0f, 50.0f};
    line.position = {0.0f, -40.0f};
    line.outline = true;

    auto& corner = AddWidget<Text>(scene, root, "Label");
    corner.text = "Advertisement";
    corner.fontSize = 24.0f;
    corner.alignment = TextAnchor::MiddleLeft;
    // With anchor and pivot on the same corner, the position is the gap between the label's own
    // corner and the screen's.
    corner.anchor = corner.pivot = {0.0f, 1.0f};
    corner.position = {24.0f, -24.0f};
    corner.size = {300.0f, 60.0f};
    corner.color = {0.8f, 0.8f, 0.85f, 1.0f};

    auto& skipIn = AddWidget<Text>(scene, root, "Skip in");
    skipIn.fontSize = 26.0f;
    skipIn.anchor = skipIn.pivot = {1.0f, 1.0f};
    skipIn.position = {-24.0f, -24.0f};
    skipIn.size = {220.0f, 80.0f};
    skipIn.outline = true;
    video.skipIn = skipIn;
    // Lies exactly where the "Skip in" text does; Refresh never has both on at once.
    auto& skip = AddWidget<Button>(scene, root, "Skip");
    skip.text = "Skip";
    skip.anchor = skip.pivot = {1.0f, 1.0f};
    skip.position = {-24.0f, -24.0f};
    skip.size = {220.0f, 80.0f};
    video.skipButton = skip;

    auto& left = AddWidget<Text>(scene, root, "Time left");
    left.fontSize = 26.0f;
    left.anchor = left.pivot = {0.5f, 0.0f};
    left.position = {0.0f, 64.0f};
    left.size = {600.0f, 50.0f};
    left.outline = true;
    video.timeLeft = left;
    auto& bar = AddWidget<ProgressBar>(scene, root, "Progress");
    bar.anchor = bar.pivot = {0.5f, 0.0f};
    bar.position = {0.0f, 40.0f};
    bar.size = {640.0f, 16.0f};
    bar.color = {0.95f, 0.75f, 0.25f, 1.0f};
    video.bar = bar;

    auto& close = AddWidget<Button>(scene, root, "Close");
    close.text = "Close";
    close.position = {0.0f, -170.0f};
    close.size = {360.0f, 96.0f};
    close.color = {0.6f, 1.0f, 0.6f, 1.0f};
    video.closeButton = close;

    PlaceholderVideo* self = &video;   // the buttons live and die with the video
    skip.AddListener([self] { self->Skip(); });
    // Escape is the video's while it plays, even before it may be skipped: nothing under it pauses.
    canvas.onEscape = [self] { self->Skip(); };
    close.AddListener([self] { self->Close(); });
    // Sets every widget to its state at time 0, so that Skip and Close are not left on before the
    // first OnFrame.
    video.Refresh();
    return root;
}

// canSkip also requires that the end has not come, so an 8 second placement can be skipped from 5
// up to 8 seconds, and one of 5 seconds or less not at all.
bool PlaceholderVideo::Skip() {
    if (!canSkip()) return false;
    Finish(ShowResult::Skipped);
    return true;
}

// ended() stays true after closing, so the done() test is what keeps a second press from recording
// another result.
bool PlaceholderVideo::Close() {
    if (done() || !ended()) return false;
    Finish(ShowResult::Finished);
    return true;
}

// The picture goes at once; the result follows in the next frame, never inside the press.
void PlaceholderVideo::Finish(ShowResult result) {
    result_ = result;
    // OnFrame may still run later in the frame of the press; comparing with this number makes it
    // wait, so the button is not destroyed while its own listener is running.
    finishedInFrame_ = Time::frameCount;
    if (Canvas* c = canvas.get()) c->enabled = false;
    Sound::SetHushed(Hush::Advertisement, false);
}

// Once a result is recorded, being activated again must not bring back the hush that Finish
// lifted.
void PlaceholderVideo::OnActivated() { Sound::SetHushed(Hush::Advertisement, !done()); }
// Covers a removal with no result, such as the object being destroyed halfway; the game would
// otherwise stay hushed.
void PlaceholderVideo::OnRemoved() { Sound::SetHushed(Hush::Advertisement, false); }

void PlaceholderVideo::OnFrame() {
    if (done()) {
        if (Time::frameCount <= finishedInFrame_) return;
        // The callback and the result move into locals before Destroy, so nothing after it reads a
        // member. The callback comes last, when this placeholder has already been given up.
        FinishCallback deliver = std::move(onFinish_);
        onFinish_ = {};
        const ShowResult result = *result_;
        Destroy(object());
        if (deliver) deliver(result);
        return;
    }
    // Capping at the length makes the end exact: at 7.9 of 8 seconds, a frame of 0.25 gives 8.0
    // and not 8.15. A negative frame time counts as 0, so the clock never runs back.
    if (!paused_) elapsed_ = std::min(elapsed_ + std::max(Time::rawFrameTime, 0.0f), length_);
    // Comes after the clock has moved, so Enter already works in the frame that reaches the end;
    // before that Close refuses it.
    if (Input::Pressed(Key::Return)) Close();
    if (!done()) Refresh();
}

void PlaceholderVideo::Refresh() {
    const bool end = ended();
    for (std::size_t i = 0; i < blocks.size() && i < std::size(kBlocks); ++i) {
        Image* block = blocks[i].get();
        if (!block) continue;
        block->enabled = !end;   // the end card keeps only the name and the Close button
        const BlockLook& look = kBlocks[i];
        const float t = elapsed_;
        // Each axis swings on its own rate and phase, so a path curves instead of running along
        // one line. Grass has rateX 0.5, which is 1 radian a second, or about 6.3 seconds for a
        // full swing.
        block->position = {kReach * std::sin(look.rateX * t * 2.0f + look.phase),
                           kReach * std::sin(look.rateY * t * 2.0f + look.phase * 1.7f)};
        // Goes between 0.88 and 1.12, so a block of 150 varies from 132 to 168.
        const float breathe = 1.0f + 0.12f * std::sin(t * 3.0f + look.phase);
        block->size = {look.size * breathe, look.size * breathe};
    }
    if (Button* skip = skipButton.get()) skip->object().SetOn(canSkip());
    if (Text* wait = skipIn.get()) {
        // On a placement too short to be skipped, this counts down until the end and then goes,
        // without Skip taking its place.
        wait->object().SetOn(!end && !canSkip());
        wait->text = "Skip in " + std::to_string(WholeSecondsLeft(kSkipAfter - elapsed_));
    }
    if (Button* close = closeButton.get()) close->object().SetOn(end);
    if (Text* left = timeLeft.get())
        left->text = end ? "Thanks for watching" : "Ends in " + std::to_string(WholeSecondsLeft(length_ - elapsed_)) + " s";
    // A length of 0 shows a full bar instead of dividing by zero.
    if (ProgressBar* progress = bar.get()) progress->SetValue(length_ > 0.0f ? elapsed_ / length_ : 1.0f);
}

}  // namespace engine
