/*
 * Passes tile drawing and press tests on to the immediate-mode GUI; an atlas with no material or
 * main texture draws nothing for its tile.
 */
#include "editing/GuiPreviewPainter.h"

#include "engine/gui/GUI.h"
#include "engine/render/Material.h"
#include "voxel/Atlas.h"

void GuiPreviewPainter::DrawTile(const Atlas& atlas, engine::Rect rect, TextureRect tile) {
    const engine::Material* material = atlas.GetMaterial();
    if (!material || !material->mainTexture) return;
    engine::GUI::DrawTextureWithTexCoords(rect, material->mainTexture, tile);
}

bool GuiPreviewPainter::ClickedIn(engine::Rect rect) { return engine::GUI::Target(rect); }
