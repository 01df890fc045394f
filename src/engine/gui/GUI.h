// The immediate-mode calls components make from OnInterface: labels, boxes, buttons, textures
// (whole or a texture-coordinate part), windows, scroll views and a simple row layout. Rectangles
// are GUI pixels from the top-left of the screen; inside a window or scroll view they are relative
// to it.
//
// Every call is recorded for the frame (what tests read, and all a headless run does); with a
// window the GUI pass also draws them through Dear ImGui.
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GuiCall {
    enum class Kind { Label, Box, Button, Texture, Window, ScrollView };
    Kind kind;
    Rect rect;          // on the screen, after window and scroll offsets
    std::string text;
};

class GUI {
public:
    static void Label(Rect rect, std::string_view text);
    static void Box(Rect rect, std::string_view text = {});
    static bool Button(Rect rect, std::string_view text);   // true when clicked (ClickedIn)
    static void DrawTexture(Rect rect, const std::shared_ptr<Texture2D>& texture);
    static void DrawTextureWithTexCoords(Rect rect, const std::shared_ptr<Texture2D>& texture,
                                         Rect texCoords);
    // Draws a titled window; `contents(id)` runs inside it with rectangles relative to it.
    static Rect Window(int id, Rect rect, const std::function<void(int)>& contents,
                       std::string_view title);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
    static void EndScrollView();

    // Row layout inside the current window or scroll view.
    static void BeginHorizontal();
    static void EndHorizontal();
    static Rect GetAspectRect(float aspect);   // a cell of the row, cellHeight tall

    // Something pressable drawn by other means (a picture): recorded as a button, true when clicked.
    static bool Target(Rect rect);

    static inline float cellHeight = 64.0f;
    static inline float scale = 1.0f;   // GUI pixels per reference pixel, set by the GUI pass
    static float FontPixels();   // the size of the calls' text, never too small to read

    // For the GUI pass and tests.
    static void BeginFrame();   // forgets last frame's calls, resets offsets and layout
    static const std::vector<GuiCall>& calls();
    // A click on the rectangle: this frame's event ends a press that began inside it, inside it.
    static bool ClickedOn(Rect screenRect);
    // The same for a rectangle of the current window or scroll view, as the other calls take it.
    static bool ClickedIn(Rect rect);
};

}  // namespace engine
