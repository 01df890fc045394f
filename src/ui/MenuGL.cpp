#include "ui/MenuGL.h"

#include "config/Settings.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameRate.h"
#include "engine/core/OpenAddress.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dropdown.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "state/SoundSettings.h"
#include "state/WorldSave.h"

namespace {

engine::Prefs& Store() { return engine::Prefs::Current(); }

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.get()) o->SetOn(on);
}

}  // namespace

void MenuGL::OnCreate() {
    StartAdvertising();
    engine::FrameRate::target = kTargetFrameRate;
    // StartNewGame reads this flag to tell a choice made in this visit from a size stored earlier.
    value_is_change = false;
    RefreshContinue();
    // A missing key reads as 0, not yet answered; Rate stores 1, and since StartNewGame spares the
    // key the prompt stays hidden in later worlds too.
    SetOn(ratee, Store().GetInt(WorldSave::kRate, 0) == 0);
}

// Once per process, however often the menu is visited.
void MenuGL::StartAdvertising() {
    engine::Advertising& ads = engine::Advertising::Current();
    if (ads.IsInitialized()) return;
    ads.Initialize(Settings::Current().adsGameId, false);
    engine::Debug::Log("advertising client version ", ads.Version());
}

// A world is saved when its trees are: every save writes them.
void MenuGL::RefreshContinue() {
    if (engine::Button* button = load.get()) button->interactable = !Store().GetString(WorldSave::kTrees).empty();
}

void MenuGL::OnFrame() {
    using engine::Input;
    using engine::Key;
    const bool ctrl = Input::Held(Key::LeftControl) || Input::Held(Key::RightControl);
    const bool shift = Input::Held(Key::LeftShift) || Input::Held(Key::RightShift);
    if (!ctrl || !shift) return;
    if (Input::Pressed(Key::A)) ShowTestAdvertisement("rewardedVideo");
    if (Input::Pressed(Key::I)) ShowTestAdvertisement("video");
}

void MenuGL::StartGame() {
    SetOn(sart, false);
    SetOn(ratee, false);
}

void MenuGL::CloseWarning_Open(bool open) { SetOn(warning, open); }

void MenuGL::Open(engine::SceneObject* open) {
    if (open) open->SetOn(true);
}

void MenuGL::Close(engine::SceneObject* close) {
    if (close) close->SetOn(false);
}

void MenuGL::ChangeWorldSize() {
    value_is_change = true;
    // Without a dropdown the choice counts as option 0, the smallest world.
    const int index = size_world ? size_world->value() : 0;
    // Option 2 stores 3 + 2 = 5; an index outside 0 to 2 leaves the stored size as it was.
    if (index >= 0 && index <= 2) Store().SetInt(WorldSave::kStartSize, kSmallestWorld + index);
    engine::Debug::Log("world size choice ", index);
}

void MenuGL::StartNewGame() {
    // The size goes with the wipe: a wipe that does not land leaves the saved world's size too.
    const auto chooseSize = [this] {
        if (!value_is_change) Store().SetInt(WorldSave::kStartSize, kSmallestWorld);
    };
    if (!WorldSave::WipeAllBut({WorldSave::kStartSize, WorldSave::kRate, SoundSettings::kSoundVolume,
                                 SoundSettings::kAmbientVolume},
                                chooseSize)) {
        // The old world is whole: going on would continue it under the name of a new one. The
        // press hid the page; the player gets it back rather than an empty menu.
        engine::Debug::LogWarning("The saved world could not be deleted, so no new world was started.");
        SetOn(sart, true);
        return;
    }
    vremennii_size = Store().GetInt(WorldSave::kStartSize, kSmallestWorld);
    RefreshContinue();
    engine::SceneLoader::Load(kGameScene);
}

void MenuGL::LoadGame() { engine::SceneLoader::Load(kGameScene); }

void MenuGL::Rate() {
    SetOn(warning, false);
    // A store page that did not open is no rating: the prompt stays for another try.
    if (!engine::OpenAddress(Settings::Current().storePagePrefix + Bundle_Id)) return;
    Store().SetInt(WorldSave::kRate, 1);
    SetOn(ratee, false);
}

void MenuGL::OpenPrivacyPolicyPanel() {
    if (engine::SceneObject* panel = panel_privacy_policy.get()) panel->SetOn(!panel->IsOnSelf());
}

void MenuGL::OpenPrivacyPolicy() {
    engine::OpenAddress(ssilka_privacy_policy);
    // This toggles, so it closes the panel only because the panel is showing when its link is
    // pressed.
    OpenPrivacyPolicyPanel();
}

void MenuGL::ShowTestAdvertisement(std::string_view placement) {
    engine::Advertising& ads = engine::Advertising::Current();
    const auto content = ads.GetPlacementContent(placement);
    // The null test on `content` must come before ShowsVideoAd and also guards the dereference in
    // Show below.
    if (!ads.IsReady(placement) || !content || !content->ShowsVideoAd()) {
        engine::Debug::Log("advertisement ", placement, ": nothing to show");
        return;
    }
    ads.Show(*content, engine::CallbackOf(*this, &MenuGL::OnTestAdvertisementFinished));
}

void MenuGL::OnTestAdvertisementFinished(engine::ShowResult result) {
    engine::Debug::Log("advertisement finished: ", engine::ToString(result));
}
