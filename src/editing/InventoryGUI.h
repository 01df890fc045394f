// The block picker "Blocks": E (or the on-screen Blocks button) opens a window listing every block
// type in rows of up to 8 finger-sized preview tiles; a click or a tap on one makes it the
// Builder's block to place; E, Escape or its Close button closes it. While it is open it is an
// input layer over the world: its window takes the presses on it, the on-screen controls make way
// for it and the pointer is free (clicks select, never edit). It never opens while the game is
// paused, and pausing closes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputLayer.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

class Block;
class BlockSet;
class Builder;

namespace engine {
class Canvas;
}

class InventoryGUI : public engine::Component, public engine::InputLayer {
public:
    InventoryGUI() : InputLayer(engine::LayerLevel::Panel) {}

    static constexpr int kColumns = 8;       // at most, on a wide screen
    static constexpr float kCell = 96.0f;    // reference pixels: the tile a finger presses, and its frame
    static constexpr int kWindowId = 6200;
    static constexpr const char* kTitle = "Blocks";
    static constexpr const char* kClose = "Close";

    engine::Ref<BlockSet> blockSet;
    engine::Ref<Builder> builder;
    engine::Ref<engine::Canvas> controls;   // the on-screen controls, put away while it is open
    bool show = false;
    engine::Vector2 scrollPosition{0.0f, 0.0f};

    void OnCreate() override;
    void OnFrame() override;
    void OnInterface() override;
    void Toggle();   // what E does: the on-screen Blocks button calls it
    // Opens it to choose the block a place wanted: its bottom line asks for one until one is chosen.
    void AskForBlock();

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

    // As many columns of tiles as fit (at most kColumns), three rows (more scroll), a bottom row
    // for the chosen block's name and Close; centred.
    static engine::Rect WindowRect();
    static int Columns();
    static float CellPixels();
    static engine::Vector2 TileCentre(int index);   // screen pixels from the top-left, unscrolled
    static engine::Rect CloseRect();                // in the window

private:
    void SetOpen(bool open);
    void ShowControls(bool shown);
    bool asking_ = false;
};
