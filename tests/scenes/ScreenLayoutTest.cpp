// Every screen of the game laid out headless at the window and phone sizes players use, checked
// from the rectangles of what it draws: everything lies inside the screen, no two controls
// overlap, no text lies on a button it is not part of, a button's label fits it, and on a phone
// every control is at least 44 CSS pixels on its short side and 4 apart from the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestStart.h"
#include "bag/Bag.h"
#include "config/GameInput.h"
#include "editing/InventoryGUI.h"
#include "engine/ads/LocalAdService.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/KeyHints.h"
#include "engine/gui/TextMeasure.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Screen.h"
#include "scenes/CatchScreens.h"
#include "scenes/MenuScene.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"
#include "ui/GUIManager.h"
#include "ui/MapView.h"

using engine::GuiPass;
using engine::Rect;
using engine::SceneObject;
using Kind = GuiPass::LaidOut::Kind;

namespace {

struct Size {
    const char* name;
    int cssWidth, cssHeight;
    int pixelRatio;   // 3 on a phone
    bool phone() const { return pixelRatio > 1; }
};

constexpr Size kSizes[] = {{"1280x720", 1280, 720, 1}, {"1920x1080", 1920, 1080, 1}, {"600x700", 600, 700, 1},
                           {"390x844 phone", 390, 844, 3}, {"844x390 phone", 844, 390, 3}};

constexpr float kFingerCss = 44.0f;
constexpr float kGapCss = 4.0f;   // between two controls on a phone, so a finger tells them apart
constexpr float kSlack = 0.5f;   // pixels of rounding

// What one frame drew, canvas widgets and immediate-mode calls alike.
struct Drawn {
    GuiPass::LaidOut::Kind kind;
    Rect rect, ink;
    std::string text;
    const SceneObject* object = nullptr;
    bool window = false;
    bool interactive() const { return kind == Kind::Button || kind == Kind::Field || kind == Kind::Control; }
    std::string Name() const {
        std::ostringstream out;
        out << (object ? object->name : std::string("(call)")) << " \"" << text << "\" at " << rect.x << "," << rect.y
            << " " << rect.width << "x" << rect.height;
        return out.str();
    }
};

// How far apart two rectangles are (0 when they touch or overlap).
float Distance(Rect a, Rect b) {
    const float dx = std::max({0.0f, a.x - b.xMax(), b.x - a.xMax()});
    const float dy = std::max({0.0f, a.y - b.yMax(), b.y - a.yMax()});
    return std::hypot(dx, dy);
}

float Overlap(Rect a, Rect b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack ? w * h : 0.0f;
}

bool Inside(Rect r, float width, float height) {
    return r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= width + kSlack && r.yMax() <= height + kSlack;
}

// A backdrop, or a band of it (the menu's strip of land), reaches across the whole screen.
bool Backdrop(Rect r, float width, float height) {
    return (r.x <= 0 && r.xMax() >= width) || (r.y <= 0 && r.yMax() >= height);
}

bool PartOf(const SceneObject* text, const SceneObject* button) {
    for (const engine::Transform* t = text ? &text->transform() : nullptr; t; t = t->parent())
        if (&t->object() == button) return true;
    return false;
}

void AddCalls(std::vector<Drawn>& drawn) {
    for (const engine::GuiCall& call : engine::GUI::calls()) {
        switch (call.kind) {
            case engine::GuiCall::Kind::Button: {
                const Rect ink = engine::TextMeasure::Ink(call.rect, call.text, engine::GUI::FontPixels(), true);
                drawn.push_back({Kind::Button, call.rect, call.text.empty() ? call.rect : ink, call.text});
                break;
            }
            case engine::GuiCall::Kind::Label:
                drawn.push_back({Kind::Text, call.rect,
                                 engine::TextMeasure::Ink(call.rect, call.text, engine::GUI::FontPixels(), false), call.text});
                break;
            case engine::GuiCall::Kind::Window:   // a window covers what lies under it
                drawn.push_back({Kind::Image, call.rect, call.rect, call.text, nullptr, true});
                break;
            default:
                drawn.push_back({Kind::Image, call.rect, call.rect, call.text});
        }
    }
}

// In drawing order: the canvases, the immediate-mode calls, the modal canvases.
std::vector<Drawn> Collect(const GuiPass& pass) {
    std::vector<Drawn> drawn;
    const auto& laidOut = pass.laidOut();
    for (std::size_t i = 0; i <= laidOut.size(); ++i) {
        if (i == pass.laidOutUnderCalls()) AddCalls(drawn);
        if (i == laidOut.size()) break;
        const GuiPass::LaidOut& w = laidOut[i];
        drawn.push_back({w.kind, w.rect, w.ink, w.text, w.object});
    }
    return drawn;
}

// What a player sees and presses: what lies over the last backdrop (a screen drawn over the one
// before it, as the pause screen over the world, hides it and takes its presses).
std::vector<Drawn> OnTop(std::vector<Drawn> drawn) {
    const float width = static_cast<float>(engine::Screen::width), height = static_cast<float>(engine::Screen::height);
    std::size_t top = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].kind == Kind::Image && drawn[i].rect.x <= 0 && drawn[i].rect.y <= 0 &&
            drawn[i].rect.xMax() >= width && drawn[i].rect.yMax() >= height)
            top = i;
    drawn.erase(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(top));
    return drawn;
}

// Every fault of one screen at one size, one line each.
std::vector<std::string> Faults(const std::vector<Drawn>& everything, const Size& size) {
    const float width = static_cast<float>(engine::Screen::width), height = static_cast<float>(engine::Screen::height);
    std::vector<std::string> faults;
    for (const Drawn& d : everything) {
        if (d.rect.width <= 0 || d.rect.height <= 0) continue;
        const bool background = d.kind == Kind::Image && Backdrop(d.rect, width, height);
        if (!background && (!Inside(d.rect, width, height) || !Inside(d.ink, width, height)))
            faults.push_back("off the screen: " + d.Name());
        if (d.kind == Kind::Button && !d.text.empty() &&
            (d.ink.x < d.rect.x - kSlack || d.ink.xMax() > d.rect.xMax() + kSlack || d.ink.y < d.rect.y - kSlack ||
             d.ink.yMax() > d.rect.yMax() + kSlack))
            faults.push_back("label runs out of its button: " + d.Name());
        if (size.phone() && d.interactive() &&
            std::min(d.rect.width, d.rect.height) < kFingerCss * static_cast<float>(size.pixelRatio) - kSlack)
            faults.push_back("too small for a finger: " + d.Name());
    }
    const std::vector<Drawn> drawn = OnTop(everything);
    // A window covers the controls drawn before it: they are its faults.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].window)
            for (std::size_t j = 0; j < i; ++j)
                if (drawn[j].interactive() && Overlap(drawn[i].rect, drawn[j].rect) > 0)
                    faults.push_back("a window over a control: " + drawn[j].Name());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& a = drawn[i];
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& b = drawn[j];
            if (!a.interactive() || !b.interactive()) continue;
            if (Overlap(a.rect, b.rect) > 0)
                faults.push_back("controls overlap: " + a.Name() + " and " + b.Name());
            else if (size.phone() && a.object != b.object &&
                     Distance(a.rect, b.rect) < kGapCss * static_cast<float>(size.pixelRatio))
                faults.push_back("controls too close for a finger: " + a.Name() + " and " + b.Name());
        }
        if (a.kind != Kind::Text || a.text.empty()) continue;
        for (const Drawn& b : drawn)
            if (b.interactive() && !PartOf(a.object, b.object) && Overlap(a.ink, b.rect) > 0)
                faults.push_back("text on a button: " + a.Name() + " over " + b.Name());
    }
    return faults;
}

// A screen: the scene it is in and what brings it up there.
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(engine::Scene&)> show;
};

// Shown or hidden: the screens bring up hidden objects.
SceneObject& Named(engine::Scene& scene, const char* name) {
    SceneObject* found = nullptr;
    for (std::size_t i = 0; i < scene.objectCount() && !found; ++i)
        if (scene.objectAt(i).name == name) found = &scene.objectAt(i);
    if (!found) {
        ADD_FAILURE() << "no object " << name;
        std::abort();
    }
    return *found;
}

Bag& TheBag(engine::Scene& scene) { return *scene.FindFirst<Bag>(); }

// The world after loading: the loading screen gone, the controls shown.
void Playing(engine::Scene& scene) {
    Named(scene, ModelsScene::kLoading).SetOn(false);
    Named(scene, ModelsScene::kControls).SetOn(true);
    SceneState::current.load_end = true;
}

void Catching(engine::Scene& scene) {
    Playing(scene);
    Named(scene, CatchScreens::kHudRoot).SetOn(false);
    Named(scene, CatchScreens::kCatching).Get<engine::Canvas>()->enabled = true;
}

// A full bag: every slot shown.
void FullBag(engine::Scene& scene) {
    Playing(scene);
    Bag& bag = TheBag(scene);
    for (auto& slot : bag.buttons_array_bag)
        if (slot) slot->SetOn(true);
    bag.OnBagClose();
}

void Paused() { GUIManager::guimanager()->PauseButton(); }

const Screen kScreens[] = {
    {"menu", MenuScene::kName, [](engine::Scene&) {}},
    {"menu: before the store page", MenuScene::kName,
     [](engine::Scene& s) { Named(s, MenuScene::kWarning).SetOn(true); }},
    {"menu: privacy policy", MenuScene::kName, [](engine::Scene& s) { Named(s, MenuScene::kPrivacyPanel).SetOn(true); }},
    {"loading", ModelsScene::kName, [](engine::Scene&) {}},
    {"world", ModelsScene::kName, Playing},
    {"world with the catch prompt", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         Named(s, CatchScreens::kPrompt).SetOn(true);
     }},
    {"world with a message", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         SceneState::Say(Bag::kAlreadyOut);
     }},
    {"catching", ModelsScene::kName, Catching},
    {"catching without balls", ModelsScene::kName,
     [](engine::Scene& s) {
         Catching(s);
         Named(s, CatchScreens::kNoBallsInCatch).SetOn(true);
     }},
    {"bag", ModelsScene::kName, FullBag},
    {"bag with a selection", ModelsScene::kName,
     [](engine::Scene& s) {
         FullBag(s);
         Bag& bag = TheBag(s);
         bag.index_prewie_model = 0;
         bag.OnButton__(0);
         bag.SelectQuibbet();
     }},
    {"block picker", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         s.FindFirst<InventoryGUI>()->Toggle();
     }},
    {"pause", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         Paused();
     }},
    {"pause over the catching view", ModelsScene::kName,
     [](engine::Scene& s) {
         Catching(s);
         Paused();
     }},
    {"map", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         s.FindFirst<MapView>()->Open();
     }},
    {"rate dialog", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         Named(s, CatchScreens::kRate).SetOn(true);
     }},
    {"no balls in the world", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         Named(s, CatchScreens::kNoBallsInWorld).SetOn(true);
     }},
    {"advertisement", ModelsScene::kName,
     [](engine::Scene& s) {
         Playing(s);
         engine::Advertising& ads = engine::Advertising::Current();
         ads.Show(*ads.GetPlacementContent(Bag::placement_id_rewarded_video));
     }},
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        StartGameTest(5);
        ads->Initialize("0000000", true);
        loop.AddHooks(pass);
        MenuScene::Register();
        ModelsScene::Register();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        engine::KeyHints::shown = true;
    }

    engine::ScopedCurrentPrefs prefs;
    engine::ScopedAdvertising<engine::LocalAdService> ads;
    GuiPass pass;
    engine::Loop loop;
};

}  // namespace

TEST_P(ScreenLayout, FitsEverySize) {
    const Screen& screen = GetParam();
    engine::SceneLoader::Load(screen.scene);
    engine::SceneLoader::LoadPendingScene();
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    loop.Frame(1.0f / 60.0f);
    screen.show(scene);
    loop.Frame(1.0f / 60.0f);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        engine::Screen::width = size.cssWidth * size.pixelRatio;
        engine::Screen::height = size.cssHeight * size.pixelRatio;
        engine::KeyHints::shown = !size.phone();
        loop.Frame(1.0f / 60.0f);   // the screen's own components lay out for the size in the next frame
        loop.Frame(1.0f / 60.0f);
        for (const std::string& fault : Faults(Collect(pass), size)) ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
