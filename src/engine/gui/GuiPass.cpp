#include "engine/gui/GuiPass.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/Image.h"
#include "engine/gui/KeyHints.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/TextMeasure.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Alpha is kept, so a disabled button stays as opaque as an enabled one: (1, 1, 1, 1) becomes
// (0.5, 0.5, 0.5, 1).
Color Greyed(Color c, bool active) { return active ? c : Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

// What a widget says: with a keyboard in use, the words that name its key when it has them.
const std::string& Shown(const std::string& text, const std::string& keyboardText) {
    return KeyHints::shown && !keyboardText.empty() ? keyboardText : text;
}

Rect Square(Vector2 centre, float radius) { return {centre.x - radius, centre.y - radius, radius * 2, radius * 2}; }

// The option of a dropdown under a point of its rectangle; every option has an equal part.
int OptionAt(const Dropdown& dropdown, Rect r, Vector2 pointer) {
    const int count = static_cast<int>(dropdown.options.size());
    const float width = r.width / static_cast<float>(std::max(count, 1));
    return std::clamp(static_cast<int>((pointer.x - r.x) / std::max(width, 1e-3f)), 0, std::max(count - 1, 0));
}

}  // namespace

GuiPass::~GuiPass() {
    if (!imgui_) return;
    GuiPainter::Install(nullptr);
    drawer_.reset();
    ImGui::DestroyContext();
}

bool GuiPass::StartPainting(GLResources& resources, std::function<void()> platformNewFrame) {
    if (!std::filesystem::exists(kFontPath)) {
        Debug::LogWarning("GUI: the font ", kFontPath, " is missing (install fonts-dejavu-core)");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the game keeps no GUI layout file
    // The game says whether the pointer shows (Input::cursorVisible); ImGui showing it again each
    // frame would make a hidden pointer flicker.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
    drawer_ = GuiDrawer::Create();
    if (!drawer_) {
        Debug::LogWarning("GUI: Dear ImGui could not start on this OpenGL context");
        ImGui::DestroyContext();
        return false;
    }
    ImGui::StyleColorsDark();
    painter_ = std::make_unique<ImGuiPainter>(resources);
    platformNewFrame_ = std::move(platformNewFrame);
    imgui_ = true;
    return true;
}

// The widget that took the press clicks when the press ends on it, still shown and where it was
// pressed; any other end of the press clicks nothing.
void GuiPass::ClickPressedWidget(Vector2 pointer) {
    Widget* widget = pressed_.get();
    pressed_.reset();
    if (!widget || !widget->IsRunning() || !widget->screenRect().Contains(pointer)) return;
    const Canvas* canvas = widget->canvas();
    if (canvas && !canvas->LayerShown()) return;
    if (auto* button = dynamic_cast<Button*>(widget)) {
        button->Click();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(widget)) {
        if (dropdown->interactable && !dropdown->options.empty())
            dropdown->SetValue(OptionAt(*dropdown, dropdown->screenRect(), pointer));
    }
}

void GuiPass::Draw(Scene& scene) {
    GUI::BeginFrame();
    // By the short side: a phone held upright keeps the text as large as held sideways.
    GUI::scale = static_cast<float>(std::max(std::min(Screen::width, Screen::height), 1)) / 720.0f;
    Event::SetCurrent(Event::FromInput());
    if (imgui_) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        if (platformNewFrame_) platformNewFrame_();
        // The GUI is laid out in the drawing's own pixels; the window's backend would say points,
        // which on a high-density screen (a phone's browser) draws it all twice as large.
        io.DisplaySize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        io.DisplayFramebufferScale = {1.0f, 1.0f};
        // A browser's coarse timer can give two frames the same time; ImGui refuses a zero step.
        io.DeltaTime = std::max(io.DeltaTime, 1e-6f);
        io.FontGlobalScale = GUI::FontPixels() / kFontPixels;
        ImGui::NewFrame();
        GuiPainter::Install(painter_.get());
    }

    buttonCount_ = 0;
    laidOut_.clear();
    CollectCanvases(scene);
    // The press, its drag and its release reach only the layer the input stack gave the press to;
    // the immediate-mode calls get what no canvas took.
    const Event event = Event::current();
    Event quiet = event;
    quiet.type = EventType::Repaint;
    quiet.released = false;
    const InputLayer* owner = InputStack::pressOwner();
    const bool canvasOwns = dynamic_cast<const Canvas*>(owner) != nullptr;

    if (painter_ && imgui_) painter_->SetLayer(GuiPainter::Layer::Canvas);
    for (Canvas* canvas : canvases_) {
        if (canvas->modal) continue;
        Event::SetCurrent(owner == canvas ? event : quiet);
        DrawTree(canvas->object(), *canvas);
    }
    if (painter_ && imgui_) painter_->SetLayer(GuiPainter::Layer::Immediate);
    underCalls_ = laidOut_.size();
    Event::SetCurrent(canvasOwns ? quiet : event);
    scene.ForEachHooked(Component::kInterfaceHook, [](Component& component) {
        if (component.object().IsOn() && component.hadFirstFrame() && component.enabled && !component.destroyed())
            component.OnInterface();
    });
    for (const GuiCall& call : GUI::calls())
        if (call.kind == GuiCall::Kind::Button && !call.text.empty()) ListButton(call.text, call.rect);
    for (Canvas* canvas : canvases_) {
        if (!canvas->modal) continue;
        Event::SetCurrent(owner == canvas ? event : quiet);
        DrawTree(canvas->object(), *canvas);
    }
    Event::SetCurrent(event);
    // Listeners run after the whole screen is drawn, so a button they bring up under the pointer
    // was not there for this press.
    if (event.EndsPress()) ClickPressedWidget(event.pointer);
    std::swap(buttons_, lastButtons_);
    std::swap(laidOut_, lastLaidOut_);
    lastUnderCalls_ = underCalls_;
    std::swap(buttonCount_, lastButtonCount_);

    if (imgui_) {
        GuiPainter::Install(nullptr);
        ImGui::Render();
        drawer_->Draw(*ImGui::GetDrawData(), Screen::width, Screen::height);
    }
}

void GuiPass::CollectCanvases(Scene& scene) {
    canvases_.clear();
    for (Canvas* canvas : Canvas::all())
        if (canvas->enabled && canvas->object().IsOn() && &canvas->object().scene() == &scene)
            canvases_.push_back(canvas);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// Widgets in hierarchy order, skipping inactive objects and canvases nested inside (they draw
// themselves in their own turn).
void GuiPass::DrawTree(SceneObject& object, const Canvas& canvas) {
    if (!object.IsOn()) return;
    const Canvas* own = object.Get<Canvas>();
    // This holds for a disabled nested canvas too: CollectCanvases leaves it out, so its whole
    // subtree stays undrawn.
    if (own && own != &canvas) return;
    for (std::size_t c = 0; c < object.componentCount(); ++c)
        if (auto* widget = dynamic_cast<Widget*>(&object.componentAt(c)); widget && widget->enabled)
            DrawWidget(*widget);
    // Children come after the object's own widgets and so paint over them. A disabled widget does
    // not hide its children; an object that is off does.
    for (Transform* child : object.transform().children()) DrawTree(child->object(), canvas);
}

// Into the list of this frame's buttons, reusing last time's entries: a frame allocates nothing.
void GuiPass::ListButton(const std::string& text, Rect rect) {
    if (buttonCount_ < buttons_.size()) {
        buttons_[buttonCount_].text.assign(text);
        buttons_[buttonCount_].rect = rect;
    } else {
        buttons_.push_back({text, rect});
    }
    ++buttonCount_;
}

void GuiPass::Note(LaidOut::Kind kind, Rect rect, std::string_view text, float fontPixels, bool centred,
                   const Widget& widget) {
    const Rect ink = text.empty() ? rect : TextMeasure::Ink(rect, text, fontPixels, centred);
    laidOut_.push_back({kind, rect, ink, std::string(text), &widget.object()});
}

void GuiPass::DrawWidget(Widget& widget) {
    const Rect r = widget.screenRect();
    GuiPainter* painter = GuiPainter::current();
    const Event& event = Event::current();
    // The last one drawn under the press is the topmost: it takes the press.
    if (event.type == EventType::MouseDown && r.Contains(event.pointer) &&
        (dynamic_cast<Button*>(&widget) || dynamic_cast<Dropdown*>(&widget) || dynamic_cast<Slider*>(&widget)))
        pressed_ = &widget;
    // Text scales with its canvas, as the widget's rectangle does, so it fits the rectangle made
    // for it on a screen of any shape.
    const Canvas* canvas = widget.canvas();
    const float scale = canvas ? canvas->scaleFactor() : GUI::scale;
    const float font = kButtonFont * scale;

    if (auto* button = dynamic_cast<Button*>(&widget)) {
        const std::string& label = Shown(button->text, button->keyboardText);
        ListButton(button->text, r);
        Note(LaidOut::Kind::Button, r, label, font, true, widget);
        if (painter) {
            const Color fill = Greyed(button->color, button->interactable);
            if (button->image.texture) painter->Texture(r, button->image.texture, button->image.textureRect, fill);
            else painter->Box(r, {}, {fill.r * 0.3f, fill.g * 0.35f, fill.b * 0.45f, 0.85f * fill.a});
            painter->Label(r, label, Greyed(Color::white(), button->interactable), font, true);
        }
    } else if (auto* image = dynamic_cast<Image*>(&widget)) {
        Note(LaidOut::Kind::Image, r, {}, 0.0f, false, widget);
        if (!painter) return;
        if (image->sprite.texture) painter->Texture(r, image->sprite.texture, image->sprite.textureRect, image->color);
        else painter->Box(r, {}, image->color);
    } else if (auto* text = dynamic_cast<Text*>(&widget)) {
        const std::string& words = Shown(text->text, text->keyboardText);
        const float pixels = text->fontSize * scale;
        const bool centred = text->alignment == TextAnchor::MiddleCenter;
        Note(LaidOut::Kind::Text, r, words, pixels, centred, widget);
        if (!painter) return;
        if (text->outline)
            for (Vector2 d : {Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, -1}, Vector2{0, 1}})
                painter->Label({r.x + d.x * 2, r.y + d.y * 2, r.width, r.height}, words, text->outlineColor, pixels,
                               centred);
        painter->Label(r, words, text->color, pixels, centred);
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(&widget)) {
        DrawDropdown(*dropdown, r, dropdown->fontSize * scale);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        Note(LaidOut::Kind::Field, r, {}, 0.0f, false, widget);
        // The slider pressed follows the drag wherever it goes, so that past an end it holds that
        // end's value; a drag that began elsewhere passes over it.
        const bool held = pressed_.get() == &widget;
        const bool dragging = held && (event.type == EventType::MouseDown || event.type == EventType::MouseDrag);
        if (dragging && slider->interactable && r.width > 0) {
            const float t = std::clamp((event.pointer.x - r.x) / r.width, 0.0f, 1.0f);
            slider->SetValue(slider->minValue + t * (slider->maxValue - slider->minValue));
        }
        if (painter) {
            const float span = slider->maxValue - slider->minValue;
            const float t = span != 0 ? (slider->value() - slider->minValue) / span : 0.0f;
            painter->Box({r.x, r.y + r.height * 0.4f, r.width, r.height * 0.2f}, {}, {0.3f, 0.3f, 0.3f, 0.9f});
            // A slim knob: a finger-high slider would otherwise wear a block on it.
            painter->Box({r.x + t * r.width - r.height * 0.17f, r.y + r.height * 0.15f, r.height * 0.34f, r.height * 0.7f},
                         {}, slider->color);
        }
    } else if (auto* touch = dynamic_cast<TouchControls*>(&widget)) {
        DrawTouchControls(*touch);
    } else if (auto* bar = dynamic_cast<ProgressBar*>(&widget)) {
        Note(LaidOut::Kind::Image, r, {}, 0.0f, false, widget);
        if (!painter) return;
        painter->Box(r, {}, {0.1f, 0.1f, 0.1f, 0.8f});
        painter->Box({r.x, r.y, r.width * bar->fill(), r.height}, {}, bar->color);
    }
}

// Every option side by side, the chosen one lit: the press released on one chooses it.
void GuiPass::DrawDropdown(Dropdown& dropdown, Rect r, float font) {
    const int count = static_cast<int>(dropdown.options.size());
    if (count == 0) return;
    GuiPainter* painter = GuiPainter::current();
    const float width = r.width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const Rect option{r.x + width * static_cast<float>(i), r.y, width, r.height};
        const std::string& label = dropdown.options[static_cast<std::size_t>(i)];
        ListButton(label, option);
        Note(LaidOut::Kind::Button, option, label, font, true, dropdown);
        if (!painter) continue;
        const bool chosen = i == dropdown.value();
        const Color fill = chosen ? Color{0.35f, 0.62f, 0.42f, 0.95f} : Color{0.2f, 0.22f, 0.28f, 0.9f};
        painter->Box(option, {}, Greyed(fill, dropdown.interactable));
        painter->Label(option, label, Greyed(Color::white(), dropdown.interactable), font, true);
    }
}

void GuiPass::DrawTouchControls(const TouchControls& touch) {
    GuiPainter* painter = GuiPainter::current();
    const TouchPad& pad = TouchControls::pad;
    const Rect jump = TouchControls::JumpButtonRect();
    const std::string button = InputConfig::Current().bindings.Touch(touch.layout).button;
    // The joystick shows where to press while it rests, and follows the finger while held.
    const float radius = TouchControls::JoystickRadiusPixels();
    const Vector2 rest = TouchControls::JoystickRestCentre();
    Note(LaidOut::Kind::Control, Square(rest, radius), {}, 0.0f, false, touch);
    if (!button.empty()) Note(LaidOut::Kind::Control, jump, button, GUI::FontPixels(), true, touch);
    if (!painter) return;
    if (!button.empty())
        painter->Box(jump, button, pad.jumpHeld ? Color{0.6f, 0.6f, 0.6f, 0.6f} : Color{0.3f, 0.3f, 0.3f, 0.4f});
    const Vector2 centre = pad.joystickHeld ? pad.centre : rest;
    const Vector2 knob = pad.joystickHeld ? pad.knob : centre;
    painter->Disc(centre, radius, {0.3f, 0.3f, 0.3f, pad.joystickHeld ? 0.35f : 0.25f});
    painter->Disc(knob, radius * 0.4f, {0.8f, 0.8f, 0.8f, pad.joystickHeld ? 0.6f : 0.45f});
}

}  // namespace engine
