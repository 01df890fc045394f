#include "engine/gui/TextMeasure.h"

#include "engine/gui/GuiPass.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

// The font as the GUI pass loads it; an atlas of its own needs no ImGui context nor OpenGL.
struct MeasureFont {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    MeasureFont() {
        if (!std::filesystem::exists(GuiPass::kFontPath)) return;
        font = atlas.AddFontFromFileTTF(GuiPass::kFontPath, GuiPass::kFontPixels);
        if (font && !atlas.Build()) font = nullptr;
    }
};

ImFont* Font() {
    static const std::unique_ptr<MeasureFont> loaded = std::make_unique<MeasureFont>();
    return loaded->font;
}

constexpr float kAverageGlyph = 0.6f;   // of the font size, when the font file is missing

}  // namespace

Vector2 TextMeasure::Size(std::string_view text, float fontPixels, float wrapWidth) {
    if (text.empty()) return {0.0f, 0.0f};
    if (ImFont* font = Font()) {
        const ImVec2 size = font->CalcTextSizeA(fontPixels, FLT_MAX, wrapWidth, text.data(), text.data() + text.size());
        return {size.x, size.y};
    }
    return {kAverageGlyph * fontPixels * static_cast<float>(text.size()), fontPixels};
}

Rect TextMeasure::Ink(Rect rect, std::string_view text, float fontPixels, bool centred) {
    const Vector2 size = Size(text, fontPixels, rect.width);
    if (!centred) return {rect.x, rect.y, size.x, size.y};
    return {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f, size.x, size.y};
}

}  // namespace engine
