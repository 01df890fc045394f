/*
 * Lays out the bag screen anew every frame, so a resized or turned screen needs no event of its
 * own. Apply divides the screen into preview, grid, help line and video button, then PlaceGrid
 * fits the slots into what is left. The column count goes back to the Bag for its up and down
 * keys, and the Bag's preview slot comes in to steer the scrolling. Layout is in reference pixels,
 * but the pointer is in screen pixels, so the drag works on a scaled copy of the grid's area.
 */
#include "bag/BagLayout.h"

#include <algorithm>
#include <cmath>

#include "bag/Bag.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/gui/UprightLayout.h"
#include "engine/gui/Widget.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using engine::Rect;

namespace {

constexpr float kPitch = BagLayout::kCell + BagLayout::kGap;
constexpr float kPreviewWide = 360.0f, kPreviewTall = 560.0f;   // beside the grid
constexpr float kPreviewLow = 300.0f;                           // under it, across the screen
constexpr float kButtonRow = 96.0f;                            // the video button
constexpr float kHelpTall = 64.0f;                             // two lines of help

// The last cell needs no gap after it, so one gap is added before dividing by the pitch of 96: a
// length of 280 holds 3 cells (288 / 96), while 279 holds 2. At least 1 is returned, as the column
// count is later a divisor.
int Fit(float length) { return std::max(1, static_cast<int>(std::floor((length + BagLayout::kGap) / kPitch))); }

}  // namespace

void BagLayout::OnFrame() { Apply(); }

// All in reference pixels from the screen's top-left corner, the screen being W x H of them.
void BagLayout::Apply() {
    const engine::Canvas* canvas = Get<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float W = static_cast<float>(engine::Screen::width) / scale;
    const float H = static_cast<float>(engine::Screen::height) / scale;
    const bool upright = engine::UprightLayout::Upright();
    const float bottom = kMargin + kButtonRow;   // the video button's top, from the bottom
    Rect frame, grid;
    if (upright) {
        // Upright, the parts stack from the bottom and the grid takes the rest. With H = 1600 the
        // preview starts at 1600 - 120 - 64 - 8 - 300 = 1108, leaving the grid 992 high, enough
        // for 10 rows.
        frame = {kMargin, H - bottom - kHelpTall - 8.0f - kPreviewLow, W - 2 * kMargin, kPreviewLow};
        grid = {kMargin, kTop, W - 2 * kMargin, frame.y - 8.0f - kTop};
        if (engine::Widget* line = help.get()) Place(*line, {kMargin, H - bottom - kHelpTall - 4.0f, W - 2 * kMargin, kHelpTall});
        if (engine::Widget* button = video.get()) Place(*button, {kMargin, H - bottom, W - 2 * kMargin, kButtonRow});
    } else {
        // Sideways, the preview is fixed to the right edge. With W = 1280 it starts at 896, so the
        // grid is 848 wide and holds 8 columns.
        frame = {W - kMargin - kPreviewWide, kTop, kPreviewWide, kPreviewTall};
        const float videoWide = 380.0f;
        grid = {kMargin, kTop, frame.x - 2 * kMargin, H - bottom - 8.0f - kTop};
        if (engine::Widget* line = help.get())
            Place(*line, {2 * kMargin + videoWide, H - bottom, std::max(0.0f, frame.x - 3 * kMargin - videoWide), kButtonRow});
        if (engine::Widget* button = video.get()) Place(*button, {kMargin, H - bottom, videoWide, kButtonRow});
    }
    for (const Part& part : preview)
        if (engine::Widget* w = part.widget.get()) {
            // A negative width or height in a part means the whole width or height of the preview
            // frame.
            const Rect at = upright ? part.upright : part.sideways;
            Place(*w, {frame.x + at.x, frame.y + at.y, at.width < 0 ? frame.width : at.width,
                       at.height < 0 ? frame.height : at.height});
        }
    PlaceGrid(grid);
}

// Anchor and pivot both sit at the parent's top-left corner, where y grows upwards, hence the
// minus sign on a distance measured downwards.
void BagLayout::Place(engine::Widget& widget, Rect r) const {
    widget.anchor = widget.pivot = {0.0f, 1.0f};
    widget.position = {r.x, -r.y};
    widget.size = {r.width, r.height};
}

// The order matters: the column and row counts come first because the scrolling uses them, then
// the drag and the followed slot move firstRow_, and only then is it clamped, since either may
// push it out of range.
void BagLayout::PlaceGrid(Rect area) {
    columns_ = Fit(area.width);
    if (Bag* owner = bag.get()) owner->columns = columns_;
    rowsShown_ = Fit(area.height);
    // Rounds up, so a last row that is only partly filled still counts.
    const int rows = (Bag::kSlots + columns_ - 1) / columns_;
    const engine::Canvas* canvas = Get<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    gridPixels_ = {area.x * scale, area.y * scale, area.width * scale, area.height * scale};
    FollowDrag(gridPixels_);
    if (Bag* owner = bag.get()) KeepInView(owner->PreviewSlot());
    // With 9 rows and 4 shown the first row goes no further than 5; when all rows fit it is 0.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rows - rowsShown_));
    SayWhenMoreRows(rows > rowsShown_);
    // Centred across the area, so the margins either side match.
    const float left = area.x + (area.width - (static_cast<float>(columns_) * kPitch - kGap)) * 0.5f;
    for (int i = 0; i < Bag::kSlots; ++i) {
        // Rows scrolled off above the grid come out negative, and the test below hides them.
        const int row = i / columns_ - firstRow_, column = i % columns_;
        const bool shown = row >= 0 && row < rowsShown_;
        const Rect cell{left + static_cast<float>(column) * kPitch, area.y + static_cast<float>(row) * kPitch, kCell, kCell};
        if (i < static_cast<int>(places.size()))
            if (engine::Widget* place = places[static_cast<std::size_t>(i)].get()) {
                place->enabled = shown;
                Place(*place, cell);
            }
        engine::SceneObject* slot = bag ? bag->buttons_array_bag[static_cast<std::size_t>(i)].get() : nullptr;
        if (!slot) continue;
        for (engine::Widget* w : slot->GetAllInChildren<engine::Widget>(true)) {
            // Only the widgets are switched, not the slot object, so scrolling never turns on a
            // slot that the Bag has left off.
            w->enabled = shown;
            // The slot's own widget fills the cell; those on its children are inset by 4 on each
            // side, to 80 square.
            const bool icon = &w->object() != slot;
            Place(*w, icon ? Rect{cell.x + 4.0f, cell.y + 4.0f, kCell - 8.0f, kCell - 8.0f} : cell);
        }
    }
}

// The help line says that a drag shows more only while some rows are out of sight.
void BagLayout::SayWhenMoreRows(bool more) {
    auto* line = dynamic_cast<engine::Text*>(help.get());
    if (!line) return;
    // The original words are kept the first time, and the line is rebuilt from them. Adding to the
    // shown text instead would make it longer every frame.
    if (helpText_.empty()) helpText_ = line->text;
    line->text = more ? helpText_ + kMoreRows : helpText_;
}

// Only the lower limit is applied here; the upper one depends on the layout and is applied by the
// next PlaceGrid.
void BagLayout::ScrollTo(int row) { firstRow_ = std::max(0, row); }

// A drag of one cell's height moves the grid by one row; the press that starts it may still
// choose the slot under it, as a tap would.
void BagLayout::FollowDrag(Rect area) {
    using engine::Input;
    const engine::Vector3 p = Input::pointer();
    // The pointer's y is measured from the bottom of the screen, the grid's area from the top.
    const engine::Vector2 at{p.x, static_cast<float>(engine::Screen::height) - p.y};
    if (Input::MousePressed(0)) {
        dragging_ = area.Contains(at);
        dragged_ = 0.0f;
    }
    if (!Input::MouseHeld(0)) dragging_ = false;
    // The frame of the press is left out because last_ still holds where the pointer was before
    // it, which on a touch screen may be far away.
    if (dragging_ && !Input::MousePressed(0)) dragged_ += at.y - last_.y;
    last_ = at;
    const engine::Canvas* canvas = Get<engine::Canvas>();
    const float pitch = kPitch * (canvas ? canvas->scaleFactor() : 1.0f);
    // Whole rows are taken off and the remainder kept, so slow drags add up. At scale 1, a drag
    // 200 up moves on two rows and leaves -8.
    while (dragged_ <= -pitch) { ++firstRow_; dragged_ += pitch; }
    while (dragged_ >= pitch) { --firstRow_; dragged_ -= pitch; }
}

void BagLayout::KeepInView(int slot) {
    // Acts only when the slot changes; otherwise it would pull the grid back every frame and undo
    // a drag.
    if (slot < 0 || slot == followed_) return;
    followed_ = slot;
    const int row = slot / columns_;
    if (row < firstRow_) firstRow_ = row;
    // Moves just far enough to make the slot's row the last one shown: row 6 with 4 rows shown
    // gives a first row of 3.
    if (row >= firstRow_ + rowsShown_) firstRow_ = row - rowsShown_ + 1;
}
