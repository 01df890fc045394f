/*
 * Builds one texture and one material for each atlas, in atlas order, and gives the atlas a plain
 * pointer to its material while this object keeps the owning one.
 */
#include "content/BlockMaterials.h"

#include "content/GameBlocks.h"
#include "content/TileCanvas.h"
#include "content/TilePainter.h"
#include "engine/render/Texture2D.h"

BlockMaterials::BlockMaterials(const GameBlocks& blocks) {
    for (int i = 0; i < blocks.GetAtlasCount(); ++i) {
        const AtlasPixels& pixels = blocks.GetPixels(i);
        std::vector<engine::Color32> colours(pixels.rgba.size() / 4);
        // Four bytes make one colour: colour 2 comes from bytes 8 to 11. The row order stays as it
        // was painted.
        for (std::size_t p = 0; p < colours.size(); ++p)
            colours[p] = {pixels.rgba[4 * p], pixels.rgba[4 * p + 1], pixels.rgba[4 * p + 2], pixels.rgba[4 * p + 3]};
        auto texture = std::make_shared<engine::Texture2D>();
        texture->name = blocks.GetAtlas(i).GetName();
        texture->filterMode = engine::FilterMode::Point;   // crisp pixel art up close
        texture->tileSize = TileCanvas::SIZE;               // far away, mip levels within each tile
        texture->SetPixels(pixels.width, pixels.height, std::move(colours));

        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Block, std::move(texture));
        material->name = blocks.GetAtlas(i).GetName();
        switch (blocks.GetStyle(i)) {
            case GameBlocks::AtlasStyle::Opaque: break;
            case GameBlocks::AtlasStyle::Cutout:
                material->alphaCutoff = 0.5f;
                material->farAlphaCutoff = TilePainter::kLeafGapAlpha / 255.0f * 0.8f;   // far leaves whole; clear glass stays clear
                break;
            case GameBlocks::AtlasStyle::Translucent: material->transparent = true; break;
        }
        // The atlas holds a bare pointer, valid only while `materials` owns the object; moving the
        // shared pointer into the vector leaves the material at the same address.
        blocks.GetAtlas(i).SetMaterial(material.get());
        materials.push_back(std::move(material));
    }
}
