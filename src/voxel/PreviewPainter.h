// What a block's preview tile needs from the interface pass, without the block code knowing the
// GUI: draw one atlas tile into a layout rectangle, and tell whether the event being handled is a
// click on a rectangle. The block picker installs the painter that draws with the
// game's GUI; without one a preview draws nothing and reports no press.
#pragma once

#include "engine/math/Rect.h"
#include "voxel/TextureRect.h"

class Atlas;

class PreviewPainter {
public:
    // Draws `tile` (texture coordinates) of the atlas's texture into `rect`; an atlas without a
    // material or a texture draws nothing.
    virtual void DrawTile(const Atlas& atlas, engine::Rect rect, TextureRect tile) = 0;
    // The event of this pass ends a click on `rect` (layout rectangle of the pass): pressed and
    // released inside it.
    virtual bool ClickedIn(engine::Rect rect) = 0;

    static PreviewPainter* Current() { return current; }
    static PreviewPainter* Install(PreviewPainter* painter) {   // gives back the one it replaces
        PreviewPainter* previous = current;
        current = painter;
        return previous;
    }

protected:
    ~PreviewPainter() = default;

private:
    static inline PreviewPainter* current = nullptr;
};
