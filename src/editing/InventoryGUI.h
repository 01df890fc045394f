// The block picker: E opens and closes a window listing every block type in rows of 8 preview
// tiles; a click or a tap on one makes it the Builder's block to place. While it is open it is an
// input layer over the world: its window takes the presses on it, the pointer is free (clicks
// select, never edit) and Escape closes it. It never opens while the game is paused, and pausing
// closes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputLayer.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

class Block;
class BlockSet;
class Builder;

class InventoryGUI : public engine::Component, public engine::InputLayer {
public:
    InventoryGUI() : InputLayer(engine::LayerLevel::Panel) {}

    static constexpr int kColumns = 8;
    static constexpr int kWindowId = 6200;
    static constexpr const char* kTitle = "Inventory";

    engine::Ref<BlockSet> blockSet;
    engine::Ref<Builder> builder;
    bool show = false;
    engine::Vector2 scrollPosition{0.0f, 0.0f};

    void OnCreate() override;
    void OnFrame() override;
    void OnInterface() override;
    void Toggle();   // what E does: the on-screen Blocks button calls it

    bool LayerShown() const override { return show && IsRunning(); }
    bool Covers(engine::Vector2 pointer) const override;
    bool UsesEscape() const override { return true; }
    void Escape() override { SetOpen(false); }

    // The rows of tiles in a scroll view filling the window; the clicked block becomes the
    // selection (the last one clicked in this pass), otherwise `selected` stays.
    static const Block* DrawInventory(const BlockSet& blockSet, engine::Vector2& scrollPosition, const Block* selected);
    // One square cell of the row; `block` none draws an empty cell. True when it was clicked.
    static bool DrawBlock(const Block* block, bool selected);
    void DoInventoryWindow(int windowID);

    // Half the screen wide, 0.6 of it high, centred.
    static engine::Rect WindowRect();

private:
    void SetOpen(bool open);
};
