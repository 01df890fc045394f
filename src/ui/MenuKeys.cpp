/*
 * Works menu pages from the keyboard. Each frame takes the last listed page whose root is on,
 * repairs its focus if that stop can no longer be used, applies the arrows and Tab, then draws a
 * ring around the focused control and passes Return or Space to it. Each page keeps its own focus,
 * an index into its stops with -1 for none, so a page that shows again resumes where it was left.
 */
#include "ui/MenuKeys.h"

#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Image.h"
#include "engine/gui/KeyHints.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"

using engine::Input;
using engine::Key;

namespace {

engine::Widget* WidgetOf(const MenuKeys::Stop& stop) {
    if (engine::Button* b = stop.button.get()) return b;
    return stop.dropdown.get();
}

constexpr float kRingGap = 6.0f;
constexpr float kRingWidth = 5.0f;

}  // namespace

bool MenuKeys::Usable(const Stop& stop) const {
    if (engine::Button* b = stop.button.get()) return b->object().IsOn() && b->enabled && b->interactable;
    if (engine::Dropdown* d = stop.dropdown.get()) return d->object().IsOn() && d->enabled && d->interactable;
    return false;
}

// Searched from the back: with several roots on, the page listed later wins, so panels belong
// after the pages they cover.
MenuKeys::Page* MenuKeys::Worked() {
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (engine::SceneObject* root = page->root.get(); root && root->IsOn()) return &*page;
    return nullptr;
}

engine::Widget* MenuKeys::Focused() const {
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        engine::SceneObject* root = page->root.get();
        if (!root || !root->IsOn()) continue;
        // An index out of range ends the search with null; a page further down must not answer for
        // the one on top.
        if (page->focus < 0 || page->focus >= static_cast<int>(page->stops.size())) return nullptr;
        return WidgetOf(page->stops[static_cast<std::size_t>(page->focus)]);
    }
    return nullptr;
}

// A modal screen over the page worked that is none of the pages (an advertisement) keeps the keys.
bool MenuKeys::SomethingElseOnTop(const Page& page) const {
    const engine::SceneObject* root = page.root.get();
    const engine::Canvas* canvas = root ? root->Get<engine::Canvas>() : nullptr;
    // A page whose root carries no canvas has no level to compare and never counts as covered.
    return canvas && !engine::InputStack::KeysReach(canvas->level);
}

// Escape on a panel presses its back button: the panel's canvas is the layer Escape goes to.
void MenuKeys::OnFirstFrame() {
    // Runs once, so the pages and their back buttons must be set before the first frame; a button
    // given later gets no Escape.
    for (Page& page : pages) {
        engine::SceneObject* root = page.root.get();
        engine::Canvas* canvas = root ? root->Get<engine::Canvas>() : nullptr;
        if (!canvas || !page.back) continue;
        engine::Ref<engine::Button> back = page.back;
        canvas->onEscape = [back] { if (engine::Button* b = back.get()) b->Click(); };
    }
}

void MenuKeys::OnFrame() {
    Page* page = Worked();
    // Only the worked page reaches PlaceRing, so a page that closed or got covered has its bars
    // switched off here.
    for (Page& p : pages)
        if (&p != page)
            for (auto& bar : p.ring)
                if (engine::Image* b = bar.get()) b->enabled = false;
    if (!page || SomethingElseOnTop(*page)) {
        if (page)
            for (auto& bar : page->ring)
                if (engine::Image* b = bar.get()) b->enabled = false;
        return;
    }
    const int count = static_cast<int>(page->stops.size());
    // The focused stop may have been hidden or disabled since the last frame. The first usable
    // preferred stop takes over; without one, Move steps forward from -1 and so starts its search
    // at stop 0.
    if (page->focus < 0 || page->focus >= count || !Usable(page->stops[static_cast<std::size_t>(page->focus)])) {
        page->focus = -1;
        for (int i = 0; i < count && page->focus < 0; ++i)
            if (page->stops[static_cast<std::size_t>(i)].preferred && Usable(page->stops[static_cast<std::size_t>(i)])) page->focus = i;
        if (page->focus < 0) Move(*page, 1);
    }
    const bool shift = Input::Held(Key::LeftShift) || Input::Held(Key::RightShift);
    if (Input::Pressed(Key::DownArrow) || (Input::Pressed(Key::Tab) && !shift)) Move(*page, 1);
    if (Input::Pressed(Key::UpArrow) || (Input::Pressed(Key::Tab) && shift)) Move(*page, -1);
    if (page->focus >= 0) {
        const Stop& stop = page->stops[static_cast<std::size_t>(page->focus)];
        if (engine::Dropdown* d = stop.dropdown.get(); d && !d->options.empty()) {
            const int n = static_cast<int>(d->options.size());
            // Both ways wrap: with three options, Right on 2 gives 0, and Left on 0 gives (0 + 3 -
            // 1) % 3 = 2.
            if (Input::Pressed(Key::RightArrow)) d->SetValue((d->value() + 1) % n);
            if (Input::Pressed(Key::LeftArrow)) d->SetValue((d->value() + n - 1) % n);
        }
    }
    // A press may switch pages or leave the scene: nothing of this page is used after it.
    if (Input::Pressed(Key::Return) || Input::Pressed(Key::Space)) {
        PlaceRing(*page);
        Press(*page);
        return;
    }
    PlaceRing(*page);
}

void MenuKeys::Move(Page& page, int step) {
    const int count = static_cast<int>(page.stops.size());
    if (count == 0) return;
    // With no focus, a forward step starts at -1 and tries stop 0 first; a backward one starts at
    // 0 and tries the last stop first.
    int at = page.focus < 0 ? (step > 0 ? -1 : 0) : page.focus;
    // As many tries as stops: the last one comes back to the starting stop, so a lone usable stop
    // keeps the focus.
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        if (Usable(page.stops[static_cast<std::size_t>(at)])) {
            page.focus = at;
            return;
        }
    }
    page.focus = -1;
}

void MenuKeys::Press(Page& page) {
    if (page.focus < 0) return;
    const Stop& stop = page.stops[static_cast<std::size_t>(page.focus)];
    if (engine::Button* b = stop.button.get()) {
        b->Click();
    } else if (engine::Dropdown* d = stop.dropdown.get(); d && !d->options.empty()) {
        // Return or Space moves a dropdown on by one option, from the last back to the first.
        d->SetValue((d->value() + 1) % static_cast<int>(d->options.size()));
    }
}

// Four bars around the focused control, in its own reference pixels and anchor.
void MenuKeys::PlaceRing(Page& page) {
    engine::Widget* w = page.focus >= 0 ? WidgetOf(page.stops[static_cast<std::size_t>(page.focus)]) : nullptr;
    // Sizes and offsets exist for exactly four bars, in the order top, bottom, left, right.
    if (page.ring.size() != 4) return;
    for (auto& bar : page.ring)
        if (engine::Image* b = bar.get()) b->enabled = w != nullptr && engine::KeyHints::shown;
    if (!w) return;
    // The position marks the pivot, not the middle: a control 200 wide with pivot x 0 has its
    // centre 100 to the right of it.
    const engine::Vector2 centre = w->position + (engine::Vector2{0.5f, 0.5f} - w->pivot) * w->size;
    // For a width of 200 the long bars are 222 wide and the side bars sit 108.5 from the centre,
    // covering 106 to 111. The side bars reach only over the gap, so they meet the long ones
    // without overlapping.
    const float outerW = w->size.x + 2 * (kRingGap + kRingWidth);
    const float offX = w->size.x / 2 + kRingGap + kRingWidth / 2;
    const float offY = w->size.y / 2 + kRingGap + kRingWidth / 2;
    const engine::Vector2 offsets[4] = {{0, offY}, {0, -offY}, {-offX, 0}, {offX, 0}};
    const engine::Vector2 sizes[4] = {{outerW, kRingWidth}, {outerW, kRingWidth},
                                      {kRingWidth, w->size.y + 2 * kRingGap}, {kRingWidth, w->size.y + 2 * kRingGap}};
    for (int i = 0; i < 4; ++i) {
        engine::Image* bar = page.ring[static_cast<std::size_t>(i)].get();
        if (!bar) continue;
        bar->anchor = w->anchor;
        bar->pivot = {0.5f, 0.5f};
        bar->position = centre + offsets[i];
        bar->size = sizes[i];
    }
}
