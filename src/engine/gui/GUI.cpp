/*
 * The drawing calls turn their rectangle into screen pixels with the innermost area of a stack,
 * append it to the frame's call list, and pass it to the painter if one is installed. Windows and
 * scroll views push an area that shifts what is called inside them, and a scroll view's area also
 * limits what can be pressed; the row layout moves that area's cursor. Clicks are judged against
 * the current Event, so it has to be set before the calls run. All of this is shared static state
 * without locking.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/Event.h"
#include "engine/gui/GuiPainter.h"

#include <algorithm>

namespace engine {

namespace {

GuiPainter* painter = nullptr;

struct Area {
    Vector2 origin{0.0f, 0.0f};   // screen position of the area's (0, 0)
    Vector2 cursor{0.0f, 0.0f};   // next layout cell, relative to origin
    bool horizontal = false;
    float rowHeight = 0.0f;
    float rowStartX = 0.0f;
    bool clipped = false;         // a scroll view: only what lies in `clip` is seen and pressed
    Rect clip{0.0f, 0.0f, 0.0f, 0.0f};
};

struct State {
    std::vector<GuiCall> calls;
    // The bottom area is the whole screen and has to stay, because Current() takes back() without
    // checking for an empty stack.
    std::vector<Area> areas{Area{}};
} state;

Area& Current() { return state.areas.back(); }

// Adding one origin is enough, since a pushed area's origin already includes its parents': in a
// window at (100, 50), (4, 28) lands at (104, 78).
Rect ToScreen(Rect r) { return {r.x + Current().origin.x, r.y + Current().origin.y, r.width, r.height}; }

void Record(GuiCall::Kind kind, Rect screen, std::string_view text) {
    state.calls.push_back({kind, screen, std::string(text)});
}

constexpr float kTitleBar = 28.0f;

}  // namespace

GuiPainter* GuiPainter::current() { return painter; }
void GuiPainter::Install(GuiPainter* p) { painter = p; }

void GUI::BeginFrame() {
    state.calls.clear();
    // Also drops any area the previous frame left open.
    state.areas.assign(1, Area{});
}

const std::vector<GuiCall>& GUI::calls() { return state.calls; }

bool GUI::ClickedOn(Rect screen) {
    const Event& e = Event::current();
    // Both ends of the press count, so sliding onto or off the rectangle before letting go is no
    // click.
    return e.EndsPress() && screen.Contains(e.pressedAt) && screen.Contains(e.pointer);
}

bool GUI::ClickedIn(Rect rect) { return ClickedOn(ToScreen(rect)); }

namespace {

// Scrolled out of its view: neither drawn, listed nor pressed.
bool OutOfView(Rect screen) {
    const Area& area = Current();
    if (!area.clipped) return false;
    const Rect& c = area.clip;
    // Merely touching an edge counts as outside, while a partly visible rectangle is still
    // handled.
    return screen.xMax() <= c.x || screen.x >= c.xMax() || screen.yMax() <= c.y || screen.y >= c.yMax();
}

// A click that lands on the part of a rectangle its scroll view shows.
bool ClickedInView(Rect screen) {
    const Area& area = Current();
    return GUI::ClickedOn(screen) && (!area.clipped || area.clip.Contains(Event::current().pointer));
}

}  // namespace

// The floor takes over below a scale of about 0.64: at 0.5, 11 pixels become 14.
float GUI::FontPixels() { return std::max(22.0f * scale, 14.0f); }

void GUI::Label(Rect rect, std::string_view text) {
    const Rect screen = ToScreen(rect);
    Record(GuiCall::Kind::Label, screen, text);
    if (painter) painter->Label(screen, text, Color::white(), FontPixels(), false);
}

void GUI::Box(Rect rect, std::string_view text) {
    const Rect screen = ToScreen(rect);
    Record(GuiCall::Kind::Box, screen, text);
    if (painter) painter->Box(screen, text, {0.1f, 0.1f, 0.1f, 0.7f});
}

bool GUI::Button(Rect rect, std::string_view text) {
    const Rect screen = ToScreen(rect);
    if (OutOfView(screen)) return false;
    Record(GuiCall::Kind::Button, screen, text);
    if (painter) painter->Box(screen, text, {0.25f, 0.3f, 0.4f, 0.9f});
    return ClickedInView(screen);
}

bool GUI::Target(Rect rect) {
    const Rect screen = ToScreen(rect);
    if (OutOfView(screen)) return false;
    Record(GuiCall::Kind::Button, screen, {});
    return ClickedInView(screen);
}

void GUI::DrawTexture(Rect rect, const std::shared_ptr<Texture2D>& texture) {
    DrawTextureWithTexCoords(rect, texture, {0, 0, 1, 1});
}

void GUI::DrawTextureWithTexCoords(Rect rect, const std::shared_ptr<Texture2D>& texture,
                                   Rect texCoords) {
    const Rect screen = ToScreen(rect);
    if (OutOfView(screen)) return;
    Record(GuiCall::Kind::Texture, screen, texture ? texture->name : std::string());
    if (painter && texture) painter->Texture(screen, texture, texCoords, Color::white());
}

Rect GUI::Window(int id, Rect rect, const std::function<void(int)>& contents, std::string_view title) {
    const Rect screen = ToScreen(rect);
    Record(GuiCall::Kind::Window, screen, title);
    if (painter) painter->BeginWindow(id, screen, title);
    Area inside;
    inside.origin = {screen.x, screen.y};
    // Layout starts below the title bar: at scale 2 the first cell is at (8, 56).
    inside.cursor = {4.0f * scale, kTitleBar * scale};
    state.areas.push_back(inside);
    if (contents) contents(id);
    // Removes whatever area is on top, so the contents must have ended each scroll view they
    // began.
    state.areas.pop_back();
    if (painter) painter->EndWindow();
    return rect;
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect) {
    const Rect screen = ToScreen(position);
    Record(GuiCall::Kind::ScrollView, screen, {});
    // The view never scrolls past its content.
    const float maxX = std::max(0.0f, viewRect.width - position.width);
    const float maxY = std::max(0.0f, viewRect.height - position.height);
    const Event& e = Event::current();
    // Subtracted so that the content follows the pointer: dragging up by 20 gives a delta of -20
    // and scrolls 20 further down.
    if (e.type == EventType::MouseDrag && screen.Contains(e.pointer)) scrollPosition -= e.delta;
    // For a 300-pixel view of 1000-pixel content, maxY is 700, so 710 is held at 700. The caller
    // must keep the returned value and pass it in next time, as no scroll position is stored here.
    const Vector2 scroll{std::clamp(scrollPosition.x, 0.0f, maxX), std::clamp(scrollPosition.y, 0.0f, maxY)};
    if (painter) painter->PushClip(screen);
    Area inside;
    inside.origin = {screen.x - scroll.x, screen.y - scroll.y};
    inside.clipped = true;
    inside.clip = screen;
    state.areas.push_back(inside);
    return scroll;
}

void GUI::EndScrollView() {
    if (state.areas.size() <= 1) return;   // an unmatched end is ignored rather than corrupting the stack
    state.areas.pop_back();
    if (painter) painter->PopClip();
}

void GUI::BeginHorizontal() {
    Area& area = Current();
    area.horizontal = true;
    area.rowHeight = 0.0f;
    area.rowStartX = area.cursor.x;
}

void GUI::EndHorizontal() {
    Area& area = Current();
    if (!area.horizontal) return;
    area.horizontal = false;
    // Back to the row's left edge and down by its tallest cell: a row of 64-pixel cells begun at
    // (4, 28) leaves the cursor at (4, 92).
    area.cursor = {area.rowStartX, area.cursor.y + area.rowHeight};
    area.rowHeight = 0.0f;
}

Rect GUI::GetAspectRect(float aspect) {
    Area& area = Current();
    const float h = cellHeight * scale;
    // The minimum keeps a zero or negative aspect from giving an empty or backward cell.
    const float w = h * std::max(aspect, 0.01f);
    const Rect cell{area.cursor.x, area.cursor.y, w, h};
    if (area.horizontal) {
        area.cursor.x += w;
        area.rowHeight = std::max(area.rowHeight, h);
    } else {
        area.cursor.y += h;
    }
    return cell;
}

}  // namespace engine
