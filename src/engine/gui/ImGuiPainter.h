// Paints the GUI with Dear ImGui draw lists: top-level calls over everything, window contents in
// their window. Textures come from the renderer's GPU copies.
#pragma once

#include "engine/gui/GuiPainter.h"

struct ImDrawList;

namespace engine {

class GLResources;

class ImGuiPainter : public GuiPainter {
public:
    explicit ImGuiPainter(GLResources& resources) : resources_(resources) {}

    void Label(Rect rect, std::string_view text, Color color, float fontPixels, bool centred) override;
    void Box(Rect rect, std::string_view text, Color fill) override;
    void Disc(Vector2 centre, float radius, Color fill) override;
    void Texture(Rect rect, const std::shared_ptr<Texture2D>& texture, Rect texCoords, Color tint) override;
    void BeginWindow(int id, Rect rect, std::string_view title) override;
    void EndWindow() override;
    void PushClip(Rect rect) override;
    void PopClip() override;
    void SetLayer(Layer layer) override { layer_ = layer; }

private:
    GLResources& resources_;
    ImDrawList* List() const;

    int windowDepth_ = 0;
    Layer layer_ = Layer::Immediate;
};

}  // namespace engine
