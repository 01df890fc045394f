// The GUI's place in the frame loop (step 7, after the cameras): canvases, then every component's
// OnInterface. Widgets react to the pointer the same way headless and in a window: the press goes
// to the input layer the input stack gave it (a canvas, or the immediate-mode calls when no canvas
// took it); a button or dropdown that took the press acts when it is released on it (a click on
// a dropdown chooses the option under it), a drag across a slider sets it as it goes. With a window
// everything is also painted through Dear ImGui in DejaVu Sans.
#pragma once

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiDrawer.h"
#include "engine/gui/ImGuiPainter.h"
#include "engine/math/Rect.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class SceneObject;
class GLResources;
class Widget;
class Dropdown;
class TouchControls;

class GuiPass : public FrameHooks {
public:
    GuiPass() = default;   // headless: reacts and records, paints nothing
    ~GuiPass() override;

    // Starts Dear ImGui on the current OpenGL context. `platformNewFrame` feeds the window's
    // events and size to ImGui each frame (the SDL backend). False when the font or the OpenGL
    // backend cannot be set up; the pass then stays headless.
    bool StartPainting(GLResources& resources, std::function<void()> platformNewFrame);

    void Draw(Scene& scene) override;

    // The buttons drawn last frame (the canvases' and the immediate-mode calls'), by their labels (pixels from the top-left): what a driver of
    // the whole game, such as the browser test, presses as a player would.
    struct ShownButton {
        std::string text;
        Rect rect;
    };
    std::span<const ShownButton> shownButtons() const { return {lastButtons_.data(), lastButtonCount_}; }

    // Every canvas widget drawn last frame with where it lies (pixels from the top-left), what a
    // check of a screen's layout reads: a control's rectangle, a text's glyphs.
    struct LaidOut {
        enum class Kind { Button, Field, Text, Image, Control };   // Field: a slider
        Kind kind;
        Rect rect;
        Rect ink;   // where the text's glyphs land (a button's label, a text); else the rectangle
        std::string text;
        const SceneObject* object = nullptr;
    };
    const std::vector<LaidOut>& laidOut() const { return lastLaidOut_; }
    // How many of them lie under the immediate-mode calls (the rest, modal canvases, over them).
    std::size_t laidOutUnderCalls() const { return lastUnderCalls_; }

    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kFontPixels = 32.0f;   // the atlas size; drawing scales from it
    static constexpr float kButtonFont = 28.0f;   // reference pixels of a button's label

private:
    void CollectCanvases(Scene& scene);   // the shown ones, in sorting order
    void DrawTree(SceneObject& object, const Canvas& canvas);
    void DrawWidget(Widget& widget);
    void ClickPressedWidget(Vector2 pointer);
    void ListButton(const std::string& text, Rect rect);
    void DrawDropdown(Dropdown& dropdown, Rect rect, float fontPixels);
    void DrawTouchControls(const TouchControls& touch);
    void Note(LaidOut::Kind kind, Rect rect, std::string_view text, float fontPixels, bool centred, const Widget& widget);

    std::unique_ptr<ImGuiPainter> painter_;
    std::unique_ptr<GuiDrawer> drawer_;
    std::function<void()> platformNewFrame_;
    bool imgui_ = false;
    std::vector<Canvas*> canvases_;
    Ref<Widget> pressed_;   // the button or dropdown that took the press now held
    // Kept with their texts from frame to frame and overwritten in place: a frame allocates none.
    std::vector<ShownButton> buttons_;
    std::vector<ShownButton> lastButtons_;
    std::vector<LaidOut> laidOut_;
    std::vector<LaidOut> lastLaidOut_;
    std::size_t underCalls_ = 0;
    std::size_t lastUnderCalls_ = 0;
    std::size_t buttonCount_ = 0, lastButtonCount_ = 0;
};

}  // namespace engine
