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
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"
#include "voxel/Block.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"

using engine::GUI;
using engine::Input;
using engine::Rect;

namespace {

constexpr float kTitleSpace = 34.0f;   // reference pixels under the window's title bar
constexpr float kMargin = 8.0f;
constexpr float kLabelLine = 34.0f;     // the name of the chosen block, under the tiles
constexpr float kCellShrink = 8.0f;     // the tile sits this much smaller than its cell

// The cell size GetAspectRect uses, for one window's contents.
class CellSize {
public:
    explicit CellSize(float pixels) : previous(GUI::cellHeight) { GUI::cellHeight = pixels / GUI::scale; }
    ~CellSize() { GUI::cellHeight = previous; }

private:
    float previous;
};

}  // namespace

void InventoryGUI::OnCreate() {
    if (!blockSet)
        if (Map* map = object().scene().FindFirst<Map>()) blockSet = map->GetBlockSet();
    if (!builder) builder = object().scene().FindFirst<Builder>();
}

void InventoryGUI::OnFrame() {
    const bool paused = engine::Time::timeScale <= 0.0f;
    const auto level = show ? engine::LayerLevel::Panel : engine::LayerLevel::Controls;
    if (Input::Pressed(GameInput::kPickerKey) && engine::InputStack::KeysReach(level)) Toggle();
    if (paused && show) SetOpen(false);
    if (builder) builder->picking = show;
}

void InventoryGUI::Toggle() {
    if (engine::Time::timeScale > 0.0f) SetOpen(!show);
}

void InventoryGUI::SetOpen(bool open) {
    show = open;
    engine::InputStack::DecidePointer();
}

bool InventoryGUI::Covers(engine::Vector2 pointer) const {
    return WindowRect().Contains({pointer.x, static_cast<float>(engine::Screen::height) - pointer.y});
}

Rect InventoryGUI::WindowRect() {
    const float w = static_cast<float>(engine::Screen::width) / 2.0f;
    const float h = static_cast<float>(engine::Screen::height) * 3.0f / 5.0f;   // 0.6, without a float step
    return {(static_cast<float>(engine::Screen::width) - w) / 2.0f,
            (static_cast<float>(engine::Screen::height) - h) / 2.0f, w, h};
}

void InventoryGUI::OnInterface() {
    if (!show) return;
    GUI::Window(kWindowId, WindowRect(), [this](int id) { DoInventoryWindow(id); }, kTitle);
}

void InventoryGUI::DoInventoryWindow(int) {
    if (!blockSet || !builder) return;
    builder->selectedBlock = DrawInventory(*blockSet, scrollPosition, builder->selectedBlock);
    const Rect window = WindowRect();
    const float line = kLabelLine * GUI::scale;
    const std::string chosen = builder->selectedBlock ? builder->selectedBlock->GetName() : "nothing yet";
    GUI::Label({kMargin * GUI::scale, window.height - line, window.width, line}, "To place: " + chosen);
}

const Block* InventoryGUI::DrawInventory(const BlockSet& blockSet, engine::Vector2& scrollPosition,
                                         const Block* selected) {
    GuiPreviewPainter painter;
    const Rect window = WindowRect();
    const float margin = kMargin * GUI::scale;
    const Rect view{margin, kTitleSpace * GUI::scale, std::max(0.0f, window.width - 2 * margin),
                    std::max(0.0f, window.height - kTitleSpace * GUI::scale - kLabelLine * GUI::scale)};
    const float cell = std::max(1.0f, view.width / kColumns);
    const CellSize size(cell);
    const int count = blockSet.GetCount();
    const int rows = (count + kColumns - 1) / kColumns;
    scrollPosition = GUI::BeginScrollView(view, scrollPosition, {0.0f, 0.0f, view.width, cell * static_cast<float>(rows)});
    const Block* chosen = selected;
    for (int start = 0; start < count; start += kColumns) {
        GUI::BeginHorizontal();
        for (int i = start; i < start + kColumns; ++i) {
            const Block* block = i < count ? blockSet.GetBlock(i) : nullptr;
            if (DrawBlock(block, block && block == selected)) chosen = block;
        }
        GUI::EndHorizontal();
    }
    GUI::EndScrollView();
    return chosen;
}

bool InventoryGUI::DrawBlock(const Block* block, bool selected) {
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
    cell = {cell.x + shrink / 2, cell.y + shrink / 2, cell.width - shrink, cell.height - shrink};
    return block ? block->DrawPreview(cell) : false;
}
