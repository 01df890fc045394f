/*
 * Builds the main menu as a tree of widgets: one canvas for the backdrop, start page and rate
 * prompt, and a modal canvas for each of two panels. Presses go through listeners to a single
 * MenuGL on the root object, which also gets references to the parts it works on. The same buttons
 * are listed again as stops in MenuKeys, one page for the root and one for each panel, so a new
 * control has to be added in both places to be reached by keys.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "config/Settings.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/input/InputLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "state/SceneState.h"
#include "ui/MenuGL.h"
#include "ui/MenuKeys.h"

using engine::SceneObject;
using engine::Scene;

namespace {

// Sorting orders of the three canvases: both panels lie over the page, and the privacy panel over
// the warning.
constexpr int kPageOrder = 0;
constexpr int kWarningOrder = 20;
constexpr int kPrivacyOrder = 21;
constexpr engine::Color kSky{0.47f, 0.70f, 0.93f, 1.0f};

// The object hangs under the parent's transform, so it goes on and off with the parent. The
// component is returned, so callers set its fields directly.
template <class W>
W& AddWidget(Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent.transform()).Add<W>();
}

engine::Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const char* label,
                          engine::Vector2 at, engine::Vector2 size) {
    auto& button = AddWidget<engine::Button>(scene, parent, name);
    button.text = label;
    button.position = at;
    button.size = size;
    return button;
}

// The text is centred across the page, so only its height is passed; y grows upwards.
engine::Text& AddText(Scene& scene, SceneObject& parent, const char* name, std::string text, float y,
                      float fontSize, engine::Vector2 size) {
    auto& label = AddWidget<engine::Text>(scene, parent, name);
    label.text = std::move(text);
    label.position = {0.0f, y};
    label.fontSize = fontSize;
    label.size = size;
    return label;
}

// The focus frame of a page: four bars that MenuKeys moves, drawn over the page's controls.
void AddRing(Scene& scene, SceneObject& page, MenuKeys::Page& keys) {
    // Later siblings are drawn over earlier ones, so the ring is added after the page's other
    // widgets. The bars start hidden.
    for (int i = 0; i < 4; ++i) {
        auto& bar = AddWidget<engine::Image>(scene, page, "Focus");
        bar.color = {1.0f, 0.85f, 0.25f, 1.0f};
        bar.enabled = false;
        keys.ring.push_back(bar);
    }
}

// A panel over the page: its own modal canvas, the page dimmed behind it, a box in the middle.
SceneObject& AddPanel(Scene& scene, const char* name, int order, engine::Vector2 box) {
    SceneObject& panel = scene.CreateObject(name);
    auto& canvas = panel.Add<engine::Canvas>();
    canvas.sortingOrder = order;
    canvas.modal = true;
    canvas.level = engine::LayerLevel::Dialog;
    auto& dim = AddWidget<engine::Image>(scene, panel, "Dim");
    dim.size = {20000.0f, 20000.0f};
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto& frame = AddWidget<engine::Image>(scene, panel, "Frame");
    // The frame is 8 units larger than the box drawn over it, which leaves a rim of 4 on each
    // side: a 620 x 400 box gets a 628 x 408 frame.
    frame.size = box + engine::Vector2{8.0f, 8.0f};
    frame.color = {0.85f, 0.9f, 1.0f, 0.9f};
    auto& back = AddWidget<engine::Image>(scene, panel, "Box");
    back.size = box;
    back.color = {0.11f, 0.15f, 0.24f, 1.0f};
    return panel;
}

}  // namespace

void MenuScene::Register() { engine::SceneLoader::Register(kName, Build); }

void MenuScene::Build(Scene& scene) {
    SceneState::Reset();   // nothing of the game scene is shared with the menu
    // These settings are static and outlive a scene; without the reset, the fog and horizon lift
    // set by the game scene would carry over.
    engine::RenderSettings::Reset();
    engine::RenderSettings::skyColor = kSky;
    const Settings& settings = Settings::Current();

    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.Add<engine::Camera>();

    SceneObject& root = scene.CreateObject(kCanvas);
    root.Add<engine::Canvas>().sortingOrder = kPageOrder;
    auto& sky = AddWidget<engine::Image>(scene, root, "Sky");
    sky.size = {20000.0f, 20000.0f};
    sky.color = kSky;
    auto& dirt = AddWidget<engine::Image>(scene, root, "Dirt");
    // Both strips hang from the bottom edge: the dirt fills 0 to 70 and the grass starts there and
    // ends at 92, whatever the window's height.
    dirt.anchor = dirt.pivot = {0.5f, 0.0f};
    dirt.size = {20000.0f, 70.0f};
    dirt.color = {0.50f, 0.34f, 0.20f, 1.0f};
    auto& grass = AddWidget<engine::Image>(scene, root, "Grass");
    grass.anchor = grass.pivot = {0.5f, 0.0f};
    grass.position = {0.0f, 70.0f};
    grass.size = {20000.0f, 22.0f};
    grass.color = {0.36f, 0.70f, 0.26f, 1.0f};

    MenuGL& menu = root.Add<MenuGL>();
    menu.Bundle_Id = settings.bundleId;
    menu.ssilka_privacy_policy = settings.privacyPolicyAddress;
    MenuKeys& keys = root.Add<MenuKeys>();
    MenuGL* gl = &menu;   // the widgets live and die with the menu

    // The start page.
    SceneObject& page = scene.CreateObject(kStartPage, &root.transform());
    menu.sart = page;
    auto& title = AddText(scene, page, "Title", settings.gameName, 272.0f, 88.0f, {700.0f, 120.0f});
    title.outline = true;
    title.outlineColor = {0.10f, 0.25f, 0.12f, 1.0f};
    auto& resume = AddButton(scene, page, kContinue, "Continue", {0.0f, 160.0f}, {460.0f, 88.0f});
    menu.load = resume;
    // Both ways into a world call StartGame first and then the call that tells them apart.
    resume.AddListener([gl] { gl->StartGame(); gl->LoadGame(); });
    auto& size = AddWidget<engine::Dropdown>(scene, page, kWorldSize);
    size.options = {kSizeOptions[0], kSizeOptions[1], kSizeOptions[2]};
    // The rows at 160, 60 and -40 are 100 apart and 88 high, so a gap of 12 stays between them.
    size.position = {0.0f, 60.0f};
    size.size = {660.0f, 88.0f};
    menu.size_world = size;
    // The chosen index is dropped here; the menu has the dropdown itself through size_world.
    size.AddListener([gl](int) { gl->ChangeWorldSize(); });
    auto& fresh = AddButton(scene, page, kNewWorld, "New world", {0.0f, -40.0f}, {460.0f, 88.0f});
    fresh.AddListener([gl] { gl->StartGame(); gl->StartNewGame(); });
    auto& privacy = AddButton(scene, page, kPrivacyButton, "Privacy policy", {0.0f, -300.0f}, {320.0f, 88.0f});
    privacy.AddListener([gl] { gl->OpenPrivacyPolicyPanel(); });

    // The rate prompt, under the page's buttons.
    SceneObject& prompt = scene.CreateObject(kRatePrompt, &root.transform());
    // The prompt is a sibling of the start page, not its child, so it can be closed while the page
    // stays.
    menu.ratee = prompt;
    auto& line = AddText(scene, prompt, "Line", "Enjoying the game? Rate it", -118.0f, 28.0f, {640.0f, 44.0f});
    line.outline = true;
    line.outlineColor = {0.1f, 0.2f, 0.35f, 1.0f};
    auto& rate = AddButton(scene, prompt, kRate, "Rate", {-118.0f, -192.0f}, {216.0f, 88.0f});
    // True from the prompt and false from the panel's Back; Rate() itself is called only by the
    // panel's store button.
    rate.AddListener([gl] { gl->CloseWarning_Open(true); });
    auto& later = AddButton(scene, prompt, kNotNow, "Not now", {118.0f, -192.0f}, {216.0f, 88.0f});
    SceneObject* promptObject = &prompt;
    later.AddListener([gl, promptObject] { gl->Close(promptObject); });

    // Each record is finished, ring included, before the next emplace_back, which may move the
    // records and leave this reference dangling.
    MenuKeys::Page& main = keys.pages.emplace_back();
    // The root, not the start page, because the stops include the prompt's two buttons.
    main.root = root;
    // Each stop names either a button or a dropdown and leaves the other empty; the order runs
    // down the page.
    main.stops = {{resume, {}, true}, {{}, size, false}, {fresh, {}, true}, {rate, {}, false},
                  {later, {}, false}, {privacy, {}, false}};
    AddRing(scene, root, main);

    // Before the store page opens: a word of what happens.
    SceneObject& warning = AddPanel(scene, kWarning, kWarningOrder, {620.0f, 400.0f});
    menu.warning = warning;
    AddText(scene, warning, "Heading", "Rate the game", 140.0f, 38.0f, {560.0f, 60.0f});
    AddText(scene, warning, "Words", "The store page opens in your browser.", 55.0f, 26.0f, {580.0f, 50.0f});
    auto& store = AddButton(scene, warning, kOpenStore, "Open the store page", {0.0f, -40.0f}, {460.0f, 88.0f});
    store.AddListener([gl] { gl->Rate(); });
    auto& back = AddButton(scene, warning, kBack, "Back", {0.0f, -140.0f}, {460.0f, 88.0f});
    back.AddListener([gl] { gl->CloseWarning_Open(false); });
    MenuKeys::Page& warningKeys = keys.pages.emplace_back();
    warningKeys.root = warning;
    warningKeys.stops = {{store, {}, true}, {back, {}, false}};
    // The panel's Back button doubles as the page's back action; the main page sets none.
    warningKeys.back = back;
    AddRing(scene, warning, warningKeys);
    // Switched off last, once its widgets, listeners and stops are all in place.
    warning.SetOn(false);

    // The privacy policy.
    SceneObject& policy = AddPanel(scene, kPrivacyPanel, kPrivacyOrder, {660.0f, 490.0f});
    menu.panel_privacy_policy = policy;
    AddText(scene, policy, "Heading", "Privacy policy", 185.0f, 38.0f, {600.0f, 60.0f});
    AddText(scene, policy, "Words", "Your world is kept on this device only.", 105.0f, 26.0f, {620.0f, 44.0f});
    AddText(scene, policy, "More", "The whole policy is on the web:", 65.0f, 26.0f, {620.0f, 44.0f});
    auto& address = AddText(scene, policy, "Address", settings.privacyPolicyAddress, 20.0f, 22.0f, {620.0f, 40.0f});
    address.color = {0.75f, 0.85f, 1.0f, 1.0f};
    auto& link = AddButton(scene, policy, kPrivacyLink, "Read it on the web", {0.0f, -70.0f}, {460.0f, 88.0f});
    link.AddListener([gl] { gl->OpenPrivacyPolicy(); });
    auto& done = AddButton(scene, policy, kPrivacyClose, "Close", {0.0f, -172.0f}, {460.0f, 88.0f});
    // The same call as the start page's privacy button, so it has to work as a toggle.
    done.AddListener([gl] { gl->OpenPrivacyPolicyPanel(); });
    MenuKeys::Page& policyKeys = keys.pages.emplace_back();
    policyKeys.root = policy;
    policyKeys.stops = {{link, {}, true}, {done, {}, false}};
    policyKeys.back = done;
    AddRing(scene, policy, policyKeys);
    policy.SetOn(false);
}
