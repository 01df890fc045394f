// The GUI painted for real through Dear ImGui into an offscreen framebuffer.
#include "engine/gui/GuiPass.h"

#include "engine/core/Scene.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Image.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Screen.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Painted {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kWidth, kHeight);
    std::unique_ptr<GLRenderer> renderer = context ? GLRenderer::Create() : nullptr;
    GuiPass pass;
    bool painting = renderer && pass.StartPainting(renderer->resources(), nullptr);
    Scene scene;
    SceneObject& canvas = scene.CreateObject("canvas");

    Painted() {
        Screen::width = kWidth;
        Screen::height = kHeight;
        InputFeed::Reset();
        canvas.Add<Canvas>();
    }
    template <class T>
    T& Add(Vector2 anchor, Vector2 size) {
        T& widget = scene.CreateObject("widget", &canvas.transform()).Add<T>();
        widget.anchor = anchor;
        widget.size = size;
        return widget;
    }
    void Draw() {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pass.Draw(scene);
    }
};

}  // namespace

TEST(ImGuiPaint, ImagesAndTheProgressBarAppearWhereTheirRectanglesAre) {
    Painted gui;
    if (!gui.painting) GTEST_SKIP() << "no OpenGL context or font for the GUI on this machine";
    Image& image = gui.Add<Image>({0.25f, 0.5f}, {200, 200});
    image.color = Color::red();
    ProgressBar& bar = gui.Add<ProgressBar>({0.75f, 0.5f}, {400, 100});
    bar.color = Color::green();
    bar.SetValue(0.5f);
    gui.Draw();
    EXPECT_EQ(ReadPixel(kWidth / 4, kHeight / 2), (Color32{255, 0, 0, 255}));
    // The bar's left half is filled, its right half is the dark track (0.1 grey over blue).
    const float scale = kHeight / 720.0f;   // reference pixels to these
    const int barLeft = kWidth * 3 / 4 - static_cast<int>(200 * scale);
    EXPECT_GT(ReadPixel(barLeft + 10, kHeight / 2).g, 200);
    const Color32 track = ReadPixel(kWidth * 3 / 4 + 40, kHeight / 2);
    EXPECT_LT(track.g, 60);
    EXPECT_LT(track.b, 100);
    EXPECT_EQ(ReadPixel(2, 2), (Color32{0, 0, 255, 255}));   // untouched elsewhere
}

TEST(ImGuiPaint, TextIsDrawnInTheFont) {
    Painted gui;
    if (!gui.painting) GTEST_SKIP() << "no OpenGL context or font for the GUI on this machine";
    Text& text = gui.Add<Text>({0.5f, 0.5f}, {1280, 720});
    text.text = "+";
    text.fontSize = 200;
    gui.Draw();
    // The crosshair's strokes fill some of the box around the middle, and only there.
    int nearMiddle = 0, farAway = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (ReadPixel(x, y).r < 200) continue;
            const bool near = std::abs(x - kWidth / 2) < 30 && std::abs(y - kHeight / 2) < 30;
            ++(near ? nearMiddle : farAway);
        }
    EXPECT_GT(nearMiddle, 60);
    EXPECT_EQ(farAway, 0);
}

// A list of choices can be replaced by a shorter one (fewer saved worlds, say) after a later option
// was chosen: the dropdown then shows and answers one of the options it has.
TEST(ImGuiPaint, ADropdownWhoseOptionsShrankShowsOneItHas) {
    Painted gui;
    if (!gui.painting) GTEST_SKIP() << "no OpenGL context or font for the GUI on this machine";
    Dropdown& worlds = gui.Add<Dropdown>({0.5f, 0.5f}, {300, 80});
    worlds.options = {"first", "second", "third"};
    worlds.SetValue(2);
    worlds.options = std::vector<std::string>{"only"};
    gui.Draw();
    EXPECT_EQ(worlds.value(), 0);
}

// The GUI draws last and reads no state back to restore; it leaves what the world's drawing and
// the next frame start from.
TEST(ImGuiPaint, TheGuiLeavesTheStateTheWorldsDrawingStartsFrom) {
    Painted gui;
    if (!gui.painting) GTEST_SKIP() << "no OpenGL context or font for the GUI on this machine";
    gui.Add<Image>({0.5f, 0.5f}, {100, 100}).color = Color::red();
    gui.Draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint program = -1, vao = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(vao, 0);
}
