/*
 * Runs the picker window around one flag, show: key, button, Escape and pause go through SetOpen,
 * which also switches the on-screen controls and has the pointer decided again. OnFrame copies the
 * flag to the builder, and OnInterface draws the window while it is set. The chosen block lives in
 * the builder, so each drawing pass reads it from there and writes the result back. Sizes are
 * reference pixels times GUI::scale, worked out afresh from the screen on each call, so drawing
 * and hit tests agree.
 */
#include "editing/InventoryGUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/GameInput.h"
#include "editing/Builder.h"
#include "editing/GuiPreviewPainter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"
#include "state/SceneState.h"
#include "voxel/Block.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"

using engine::GUI;
using engine::Input;
using engine::Rect;

namespace {

constexpr float kTitleSpace = 34.0f;   // reference pixels under the window's title bar
constexpr float kMargin = 8.0f;
constexpr float kBottomRow = 100.0f;   // the name of the chosen block and Close, under the tiles
constexpr float kCloseWide = 180.0f;
constexpr float kCellShrink = 8.0f;    // the tile sits this much smaller than its cell
constexpr float kScreenMargin = 16.0f;

// The cell size GetAspectRect uses, for one window's contents.
class CellSize {
public:
    // cellHeight is held before scaling, so the screen pixels are divided by GUI::scale; the
    // destructor puts the old value back for whatever is drawn next.
    explicit CellSize(float pixels) : previous(GUI::cellHeight) { GUI::cellHeight = pixels / GUI::scale; }
    ~CellSize() { GUI::cellHeight = previous; }

private:
    float previous;
};

float ScreenW() { return static_cast<float>(engine::Screen::width); }
float ScreenH() { return static_cast<float>(engine::Screen::height); }

constexpr int kRows = 3;   // shown at once; more scroll

}  // namespace

void InventoryGUI::OnCreate() {
    if (!blockSet)
        if (Map* map = object().scene().FindFirst<Map>()) blockSet = map->GetBlockSet();
    if (!builder) builder = object().scene().FindFirst<Builder>();
}

void InventoryGUI::OnFrame() {
    const bool paused = engine::Time::timeScale <= 0.0f;
    // Open, the key is asked for at the picker's own panel level; closed, at the level of the
    // on-screen controls, so a layer above those can keep it.
    const auto level = show ? engine::LayerLevel::Panel : engine::LayerLevel::Controls;
    if (Input::Pressed(GameInput::kPickerKey) && engine::InputStack::KeysReach(level)) Toggle();
    if (paused && show) SetOpen(false);
    // Copied after the key and the pause have had their say. A close by Escape or the Close button
    // reaches the builder only at the next OnFrame.
    if (builder) builder->picking = show;
}

void InventoryGUI::Toggle() {
    if (engine::Time::timeScale > 0.0f) SetOpen(!show);
}

void InventoryGUI::AskForBlock() {
    if (show || engine::Time::timeScale <= 0.0f) return;
    SetOpen(true);
    // Must follow SetOpen, which clears the flag.
    asking_ = true;
}

void InventoryGUI::SetOpen(bool open) {
    show = open;
    asking_ = false;
    ShowControls(!open);
    // Comes after show has changed, because LayerShown answers from it.
    engine::InputStack::DecidePointer();
}

bool InventoryGUI::Covers(engine::Vector2 pointer) const {
    // The pointer's y counts up from the bottom and the window's down from the top, hence the
    // flip.
    return WindowRect().Contains({pointer.x, static_cast<float>(engine::Screen::height) - pointer.y});
}

void InventoryGUI::ShowControls(bool shown) {
    SceneState::current.picker_open = !shown;
    if (engine::Canvas* canvas = controls.get()) canvas->enabled = shown;
}

int InventoryGUI::Columns() {
    // At scale 1 an 800 pixel wide screen leaves 800 - 32 - 16 = 752, and 752 / 96 gives 7
    // columns. The clamp keeps at least one, so divisions by the column count stay valid.
    const float across = ScreenW() - 2 * kScreenMargin * GUI::scale - 2 * kMargin * GUI::scale;
    return std::clamp(static_cast<int>(across / (kCell * GUI::scale)), 1, kColumns);
}

float InventoryGUI::CellPixels() { return kCell * GUI::scale; }

Rect InventoryGUI::WindowRect() {
    const float s = GUI::scale;
    const float w = static_cast<float>(Columns()) * CellPixels() + 2 * kMargin * s;
    // At scale 1 this is 134 + 3 * 96 + 8 = 430; a lower screen shortens the window, and the
    // scroll view in DrawInventory takes the loss.
    const float wanted = (kTitleSpace + kBottomRow) * s + static_cast<float>(kRows) * CellPixels() + kMargin * s;
    const float h = std::min(wanted, ScreenH() - 2 * kScreenMargin * s);
    return {(ScreenW() - w) / 2.0f, (ScreenH() - h) / 2.0f, w, h};
}

engine::Vector2 InventoryGUI::TileCentre(int index) {
    const Rect window = WindowRect();
    const int columns = Columns();
    const float cell = CellPixels();
    // With 8 columns, index 9 is column 1 of row 1; the half puts the point in the middle of the
    // cell.
    return {window.x + kMargin * GUI::scale + (static_cast<float>(index % columns) + 0.5f) * cell,
            window.y + kTitleSpace * GUI::scale + (static_cast<float>(index / columns) + 0.5f) * cell};
}

Rect InventoryGUI::CloseRect() {
    const Rect window = WindowRect();
    const float s = GUI::scale;
    return {window.width - (kCloseWide + kMargin) * s, window.height - (kBottomRow - 4.0f) * s, kCloseWide * s,
            (kBottomRow - 12.0f) * s};
}

void InventoryGUI::OnInterface() {
    if (!show) return;
    GUI::Window(kWindowId, WindowRect(), [this](int id) { DoInventoryWindow(id); }, kTitle);
}

void InventoryGUI::DoInventoryWindow(int) {
    if (!blockSet || !builder) return;
    // Drawn before the label, so a block clicked in this pass is named at once.
    builder->selectedBlock = DrawInventory(*blockSet, scrollPosition, builder->selectedBlock);
    const Rect close = CloseRect();
    const std::string chosen = builder->selectedBlock ? builder->selectedBlock->GetName() : "nothing yet";
    const bool more = blockSet->GetCount() > kRows * Columns();
    const std::string line = asking_ && !builder->selectedBlock ? std::string(Builder::kChooseFirst) : "To place: " + chosen;
    GUI::Label({kMargin * GUI::scale, close.y + close.height * 0.3f, close.x - 2 * kMargin * GUI::scale, close.height},
               line + (more ? "\n(drag the tiles for more)" : ""));
    if (GUI::Button(close, kClose)) SetOpen(false);
}

const Block* InventoryGUI::DrawInventory(const BlockSet& blockSet, engine::Vector2& scrollPosition,
                                         const Block* selected) {
    GuiPreviewPainter painter;
    const Rect window = WindowRect();
    const float margin = kMargin * GUI::scale;
    const int columns = Columns();
    const float cell = CellPixels();
    const Rect view{margin, kTitleSpace * GUI::scale, static_cast<float>(columns) * cell,
                    std::max(0.0f, window.height - (kTitleSpace + kBottomRow + kMargin) * GUI::scale)};
    // Has to outlive the loop below, where DrawBlock takes its cells from GetAspectRect.
    const CellSize size(cell);
    const int count = blockSet.GetCount();
    // Rounds up: 17 blocks in 8 columns need (17 + 7) / 8 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    scrollPosition = GUI::BeginScrollView(view, scrollPosition, {0.0f, 0.0f, view.width, cell * static_cast<float>(rows)});
    const Block* chosen = selected;
    for (int start = 0; start < count; start += columns) {
        GUI::BeginHorizontal();
        // Runs past the last block to fill the row: with 17 blocks the third row gets one tile and
        // 7 empty cells. A click does not end the loop, so the layout is the same in every pass.
        for (int i = start; i < start + columns; ++i) {
            const Block* block = i < count ? blockSet.GetBlock(i) : nullptr;
            // The null test matters while nothing is selected: an empty cell would otherwise equal
            // the null selection and be framed.
            if (DrawBlock(block, block && block == selected)) chosen = block;
        }
        GUI::EndHorizontal();
    }
    GUI::EndScrollView();
    return chosen;
}
bool InventoryGUI::DrawBlock(const Block* block, bool selected) {
    // Taken even for an empty cell, so that it still holds its place in the row.
    Rect cell = GUI::GetAspectRect(1.0f);
    if (selected) {
        GUI::Box(cell);
        // The plain box is dark like the window; a light frame around the tile shows the choice.
        static const std::shared_ptr<engine::Texture2D> light = [] {
            auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::Color32{250, 225, 120, 255});
            texture->name = "Picker selection";
            return texture;
        }();
        GUI::DrawTexture(cell, light);
    }
    const float shrink = kCellShrink * GUI::scale;
    // Half the shrink goes on each side, so at scale 1 a 96 pixel cell holds an 88 pixel tile with
    // 4 pixels of frame showing around it.
    cell = {cell.x + shrink / 2, cell.y + shrink / 2, cell.width - shrink, cell.height - shrink};
    return block ? block->DrawPreview(cell) : false;
}
