#include "scenes/PauseScreen.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/UprightLayout.h"
#include "state/SoundSettings.h"

using engine::SceneObject;

namespace {

// Two columns on a screen held sideways, the buttons on the left and the settings on the right;
// one column held upright, the buttons above the settings. Reference pixels from the centre.
constexpr float kButtonsX = -240.0f, kSettingsX = 240.0f;
constexpr engine::Vector2 kButtonsUpright{-kButtonsX, 230.0f};    // the shift upright
constexpr engine::Vector2 kSettingsUpright{-kSettingsX, -120.0f};

void Upright(engine::Widget& widget, engine::Vector2 shift) { widget.object().Add<engine::UprightLayout>().shift = shift; }

// Each time the panel comes up it asks "New world" afresh: a half-made choice is not kept.
class ForgetHalfMadeChoice : public engine::Component {
public:
    // Both stay null until Build sets them, after Add has returned, so OnActivated tests each one
    // first.
    engine::Button* ask = nullptr;
    engine::Button* confirm = nullptr;
    void OnActivated() override {
        if (ask) ask->object().SetOn(true);
        if (confirm) confirm->object().SetOn(false);
    }
};

template <class W>
W& AddWidget(engine::Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent.transform()).Add<W>();
}

engine::Button& AddButton(engine::Scene& scene, SceneObject& parent, const char* label, float y) {
    auto& button = AddWidget<engine::Button>(scene, parent, label);
    button.text = label;
    button.size = {420.0f, 84.0f};   // a finger's height on a phone
    button.position = {kButtonsX, y};
    Upright(button, kButtonsUpright);
    return button;
}

// A volume in percent under its label, kept in the store as it is dragged.
engine::Slider& AddVolume(engine::Scene& scene, SceneObject& parent, const char* name, float x, int percent,
                          void (*keep)(int)) {
    auto& label = AddWidget<engine::Text>(scene, parent, name);
    label.size = {200.0f, 40.0f};
    label.position = {kSettingsX + x, 60.0f};
    Upright(label, kSettingsUpright);
    auto& slider = AddWidget<engine::Slider>(scene, parent, (std::string(name) + " slider").c_str());
    slider.size = {200.0f, 84.0f};   // a finger's height on a phone
    slider.position = {kSettingsX + x, 0.0f};
    Upright(slider, kSettingsUpright);
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    slider.wholeNumbers = true;
    const std::string title = name;
    engine::Text* text = &label;
    auto show = [text, title](float value) { text->text = title + ": " + std::to_string(static_cast<int>(value)); };
    slider.SetValueWithoutNotify(static_cast<float>(percent));
    show(slider.value());
    slider.AddListener([show, keep](float value) {
        show(value);
        keep(static_cast<int>(value));
    });
    return slider;
}

}  // namespace

PauseScreen PauseScreen::Build(engine::Scene& scene, int sortingOrder) {
    PauseScreen screen;
    SceneObject& panel = scene.CreateObject(kName);
    panel.Add<engine::Canvas>().sortingOrder = sortingOrder;   // the pause manager makes it the pause layer
    screen.panel = &panel;

    auto& dim = AddWidget<engine::Image>(scene, panel, "Dim");
    dim.size = {20000.0f, 20000.0f};
    dim.color = {0.0f, 0.0f, 0.0f, 0.55f};

    auto& title = AddWidget<engine::Text>(scene, panel, "Title");
    title.text = "Paused";
    title.fontSize = 52.0f;
    title.size = {600.0f, 80.0f};
    title.position = {0.0f, 290.0f};
    Upright(title, {0.0f, 230.0f});

    screen.resume = &AddButton(scene, panel, "Resume", 190.0f);
    screen.save = &AddButton(scene, panel, "Save", 96.0f);
    screen.menu = &AddButton(scene, panel, "Back to menu", 2.0f);
    screen.newWorld = &AddButton(scene, panel, "New world", -92.0f);

    // A second press on another button throws the world away: a stray tap never does.
    screen.confirmNewWorld = &AddButton(scene, panel, "Yes, start a new world", -92.0f);
    screen.confirmNewWorld->color = {1.0f, 0.45f, 0.4f, 1.0f};
    screen.confirmNewWorld->object().SetOn(false);
    engine::Button* ask = screen.newWorld;
    engine::Button* confirm = screen.confirmNewWorld;
    ask->AddListener([ask, confirm] {
        ask->object().SetOn(false);
        confirm->object().SetOn(true);
    });
    auto& forget = panel.Add<ForgetHalfMadeChoice>();
    forget.ask = ask;
    forget.confirm = confirm;

    auto& distanceLabel = AddWidget<engine::Text>(scene, panel, "View distance");
    distanceLabel.text = "View distance";
    distanceLabel.size = {420.0f, 40.0f};
    distanceLabel.position = {kSettingsX, 190.0f};
    Upright(distanceLabel, kSettingsUpright);
    screen.viewDistance = &AddWidget<engine::Slider>(scene, panel, "View distance slider");
    screen.viewDistance->size = {420.0f, 84.0f};
    screen.viewDistance->position = {kSettingsX, 130.0f};
    Upright(*screen.viewDistance, kSettingsUpright);
    engine::Text* label = &distanceLabel;
    screen.viewDistance->AddListener([label](float value) {
        label->text = "View distance: " + std::to_string(static_cast<int>(value));
    });

    // How sharply the world is drawn: its choices side by side under their name, in the column of
    // settings.
    auto& detailLabel = AddWidget<engine::Text>(scene, panel, "World detail label");
    detailLabel.text = "World detail";
    detailLabel.size = {420.0f, 40.0f};
    detailLabel.position = {kSettingsX, -70.0f};
    Upright(detailLabel, kSettingsUpright);
    screen.renderScale = &AddWidget<engine::Dropdown>(scene, panel, "World detail");
    screen.renderScale->size = {420.0f, 84.0f};   // a finger's height on a phone
    screen.renderScale->position = {kSettingsX, -130.0f};
    Upright(*screen.renderScale, kSettingsUpright);

    screen.soundVolume = &AddVolume(scene, panel, "Sound", -110.0f, SoundSettings::SoundVolume(),
                                    SoundSettings::SetSoundVolume);
    screen.ambientVolume = &AddVolume(scene, panel, "Ambient", 110.0f, SoundSettings::AmbientVolume(),
                                      SoundSettings::SetAmbientVolume);

    screen.status = &AddWidget<engine::Text>(scene, panel, "Save status");
    screen.status->size = {900.0f, 40.0f};
    screen.status->position = {0.0f, -200.0f};
    auto& statusUpright = screen.status->object().Add<engine::UprightLayout>();
    statusUpright.shift = {0.0f, -130.0f};
    statusUpright.uprightSize = {680.0f, 40.0f};
    screen.status->fontSize = 24.0f;

    panel.SetOn(false);
    return screen;
}
