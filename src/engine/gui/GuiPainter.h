// What draws the immediate-mode calls and canvas widgets on a real screen. The GUI pass installs
// the Dear ImGui painter while a window exists; without one (headless) nothing is painted and the
// calls are only recorded.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string_view>

namespace engine {

class GuiPainter {
public:
    virtual ~GuiPainter() = default;
    // Rectangles in screen pixels from the top-left.
    virtual void Label(Rect rect, std::string_view text, Color color, float fontPixels, bool centred) = 0;
    virtual void Box(Rect rect, std::string_view text, Color fill) = 0;
    // A filled circle; a painter that cannot round it draws the box around it.
    virtual void Disc(Vector2 centre, float radius, Color fill) {
        Box({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, {}, fill);
    }
    virtual void Texture(Rect rect, const std::shared_ptr<Texture2D>& texture, Rect texCoords,
                         Color tint) = 0;
    virtual void BeginWindow(int id, Rect rect, std::string_view title) = 0;
    virtual void EndWindow() = 0;
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;
    // Canvases lie under the immediate-mode windows and calls, which come after them in a frame.
    enum class Layer { Canvas, Immediate };
    virtual void SetLayer(Layer layer) = 0;

    static GuiPainter* current();
    static void Install(GuiPainter* painter);   // nothing: headless
};

}  // namespace engine
