// Block preview tiles drawn with the game's immediate-mode GUI: the atlas material's main texture
// cut to the tile, and the GUI's current pointer event for presses. Installed for as long as it
// lives (the block picker makes one around its window's contents).
#pragma once

#include "voxel/PreviewPainter.h"

class GuiPreviewPainter final : public PreviewPainter {
public:
    GuiPreviewPainter() : previous(Install(this)) {}
    ~GuiPreviewPainter() { Install(previous); }
    GuiPreviewPainter(const GuiPreviewPainter&) = delete;
    GuiPreviewPainter& operator=(const GuiPreviewPainter&) = delete;

    void DrawTile(const Atlas& atlas, engine::Rect rect, TextureRect tile) override;
    bool ClickedIn(engine::Rect rect) override;

private:
    PreviewPainter* previous;
};
