/*
 * Turns the GUI's drawing calls into Dear ImGui draw-list commands. Each call asks List() afresh
 * where to draw, so the count of open windows and the layer last set decide what lands over what.
 * The calls belong inside an ImGui frame, and each window or clip opened has to be closed in it.
 */
#include "engine/gui/ImGuiPainter.h"

#include "engine/render/GLResources.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include <cstdint>
#include <string>

namespace engine {

namespace {

ImU32 ToImColor(Color c) {
    const Color32 b = c.ToColor32();
    return IM_COL32(b.r, b.g, b.b, b.a);
}

}  // namespace

// An open window wins over the layer, so its contents are stacked and clipped with it. Outside
// windows, the canvas layer goes behind ImGui's windows and the other in front of them.
ImDrawList* ImGuiPainter::List() const {
    if (windowDepth_ > 0) return ImGui::GetWindowDrawList();
    return layer_ == Layer::Canvas ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList();
}

void ImGuiPainter::Label(Rect rect, std::string_view text, Color color, float fontPixels, bool centred) {
    ImFont* font = ImGui::GetFont();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // Measured with the same wrap width that AddText gets below, so the centring fits what is
    // drawn: text 60 wide in a box 100 wide starts 20 in.
    const ImVec2 size = font->CalcTextSizeA(fontPixels, FLT_MAX, rect.width, begin, end);
    ImVec2 at{rect.x, rect.y};
    if (centred) at = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f};
    List()->AddText(font, fontPixels, at, ToImColor(color), begin, end, rect.width);
}

void ImGuiPainter::Box(Rect rect, std::string_view text, Color fill) {
    ImDrawList* list = List();
    const ImVec2 a{rect.x, rect.y}, b{rect.xMax(), rect.yMax()};
    list->AddRectFilled(a, b, ToImColor(fill), 6.0f);
    list->AddRect(a, b, IM_COL32(255, 255, 255, 90), 6.0f);
    if (!text.empty()) Label(rect, text, Color::white(), ImGui::GetFontSize(), true);
}

void ImGuiPainter::Disc(Vector2 centre, float radius, Color fill) {
    ImDrawList* list = List();
    list->AddCircleFilled({centre.x, centre.y}, radius, ToImColor(fill), 48);
    list->AddCircle({centre.x, centre.y}, radius, IM_COL32(255, 255, 255, 90), 48, 1.5f);
}

void ImGuiPainter::Texture(Rect rect, const std::shared_ptr<Texture2D>& texture, Rect t, Color tint) {
    const unsigned id = resources_.Texture(texture);
    // Pictures keep row 0 at the bottom (v = 0); ImGui's first image corner is the top-left.
    List()->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)),
                                 {rect.x, rect.y}, {rect.xMax(), rect.yMax()},
                                 {t.xMin(), t.yMax()}, {t.xMax(), t.yMin()}, ToImColor(tint));
}

void ImGuiPainter::BeginWindow(int id, Rect rect, std::string_view title) {
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    char name[160];   // on the stack: the GUI pass allocates nothing a frame
    // At most 120 title bytes, 5 for "##gui" and 11 for the number fit the buffer with the closing
    // zero. ImGui hides what follows "##" but hashes it, so windows with equal titles stay apart
    // by id.
    std::snprintf(name, sizeof name, "%.*s##gui%d", static_cast<int>(std::min<std::size_t>(title.size(), 120)),
                  title.data(), id);
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
    ++windowDepth_;
}

void ImGuiPainter::EndWindow() {
    // An end without a begin is ignored, which keeps the depth from going negative.
    if (windowDepth_ == 0) return;
    --windowDepth_;
    ImGui::End();
}

// The new clip is intersected with the current one. The matching pop must come at the same window
// depth and layer, or List() gives it another list.
void ImGuiPainter::PushClip(Rect rect) { List()->PushClipRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, true); }

void ImGuiPainter::PopClip() { List()->PopClipRect(); }

}  // namespace engine
