/*
 * Keeps the ball count, fills the slot screen from the saved collection, and turns a pressed slot
 * first into a preview, then a selection, then a summoned companion. The saved collection is read
 * afresh through Serial each time, while the ball count and the open flag live in SceneState,
 * where other code can see them. OnFirstFrame must run before the rest, because it loads the count
 * and fetches the controls canvas that ShowOpen switches. Buttons and keys end in the same
 * methods, so both follow the same checks. Rewarded videos pay through AdFinished, which leads
 * back to SetBalls.
 */
#include "bag/Bag.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/GameInput.h"
#include "config/GameSounds.h"
#include "config/Settings.h"
#include "creatures/QuibbetPlayer.h"
#include "editing/MapRayIntersection.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "engine/core/Debug.h"
#include "engine/core/OpenAddress.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/math/Maths.h"
#include "engine/prefs/Prefs.h"
#include "voxel/Map.h"

using engine::Input;
using engine::Key;

Bag::Bag() : Bundle_Id(Settings::Current().bundleId) {}

// Summoning and selecting start switched off and both indices at -1, so nothing can be summoned
// before a slot has been pressed and selected. Initialize_Balls has to come before the rate check,
// since it is what sets is_first_time; the other way round a new player would be asked for a
// rating at once.
void Bag::OnFirstFrame() {
    if (engine::Button* s = select.get()) s->interactable = false;
    index_prewie_model = -1;
    summon_index = -1;
    if (engine::Button* s = Summon_quibbet.get()) s->interactable = false;
    if (engine::Image* i = image_summon.get()) i->enabled = false;
    SetALLinv();
    Initialize_Balls();
    if (!is_first_time && engine::Prefs::Current().GetInt("Rate", 0) == 0)
        if (engine::SceneObject* dialog = rate.get()) dialog->SetOn(true);
    controls_canvas = Get<engine::Canvas>();
}

// The presence of the "Balls" key, not its value, tells a returning player from a new one: someone
// who has spent every ball comes back to 0 and gets no second gift of 10.
void Bag::Initialize_Balls() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (prefs.HasKey("Balls")) {
        balls = prefs.GetInt("Balls", 0);
        if (balls < 0) {   // no play writes this; a hand-edited store might
            engine::Debug::Log("the saved ball count ", balls, " is below 0; the bag starts empty");
            balls = 0;
            prefs.SetInt("Balls", balls);
        }
    } else {
        balls = kNewWorldBalls;
        is_first_time = true;
        prefs.SetInt("Balls", balls);
    }
    SetTextBalls();
}

void Bag::SetBalls(int countSet) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp. With 3 balls, -5
    // gives 0 rather than -2, so a caller that must not overspend has to check GetBallsCount
    // first.
    const long long sum = static_cast<long long>(balls) + countSet;
    balls = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    engine::Prefs::Current().SetInt("Balls", balls);
    SetTextBalls();
}

void Bag::SetTextBalls() {
    const std::string shown = std::to_string(balls);
    for (engine::Text* text : {balls_onControls.get(), balls_onCatching.get(), balls_onGlimdex.get()})
        if (text) text->text = shown;
}

// The icon is the Image on the slot's first child, so the order of a slot's children matters. A
// slot with no child, or whose first child has no Image, gives null.
engine::Image* Bag::IconOf(engine::SceneObject& slot) {
    if (slot.transform().childCount() == 0) return nullptr;
    return slot.transform().GetChild(0).object().Get<engine::Image>();
}

// Slot i shows the i-th creature caught. The count is clamped because it comes from the save and
// indexes a fixed array. A name that matches no species still turns its slot on, but leaves the
// icon as it was.
void Bag::SetALLinv() {
    Serial serial;
    const int n = std::clamp(serial.GetInvCount(), 0, kSlots);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* slot = buttons_array_bag[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        slot->SetOn(true);
        const int species = Species::GetZindleAtName(serial.GetNameQuibbet(i));
        if (engine::Image* icon = IconOf(*slot); icon && Species::IsValidIndex(species))
            icon->sprite = sprites_quibbet[static_cast<std::size_t>(species)];
    }
}

// Call this after the catch has been stored: the count must already include the new creature, so
// that with 5 in the collection the newest goes into slot 4. With an unknown name or a count
// outside 1 to kSlots nothing changes, the portrait and words included.
void Bag::SetNextInv(const std::string& name_quibbet) {
    const int n = Serial().GetInvCount();
    const int species = Species::GetZindleAtName(name_quibbet);
    if (n < 1 || n > kSlots || !Species::IsValidIndex(species)) return;
    const engine::Sprite& icon = sprites_quibbet[static_cast<std::size_t>(species)];
    if (engine::SceneObject* slot = buttons_array_bag[static_cast<std::size_t>(n - 1)].get()) {
        slot->SetOn(true);
        if (engine::Image* image = IconOf(*slot)) image->sprite = icon;
    }
    if (engine::Image* caught = image_catch.get()) {
        caught->object().SetOn(true);
        caught->sprite = icon;
    }
    if (engine::Text* words = caughtText.get()) words->text = "Caught " + name_quibbet + "!";
}

void Bag::OnButton__(int index) {
    const int species = Species::GetZindleAtName(Serial().GetNameQuibbet(index));
    if (!Species::IsValidIndex(species)) return;   // a slot beyond the collection shows nothing
    if (engine::Image* picture = full_rost_sprite.get()) {
        picture->enabled = true;
        picture->sprite = sprites_quibbet_full_rost[static_cast<std::size_t>(species)];
    }
    // Two different numbers are kept: the species, which picks sprites and the creature to summon,
    // and the slot, from which the arrow keys step. Two slots may hold the same species.
    index_prewie_model = species;
    previewSlot_ = index;
    if (engine::Image* badge = evolve_image.get()) {
        badge->enabled = true;
        // There are three badges, so a stage outside 0 to 2 takes the nearest one instead of
        // reading past the array.
        const int stage = Species::StageOfName(Species::NameAt(species));
        badge->sprite = sprites_evolve[static_cast<std::size_t>(std::clamp(stage, 0, 2))];
    }
    if (engine::Button* s = select.get()) s->interactable = true;
}

// Copies the previewed species into summon_index. Later previews leave that choice alone, so the
// player can look through other slots and the summon button still calls the one selected.
void Bag::SelectQuibbet() {
    if (!Species::IsValidIndex(index_prewie_model)) return;
    if (engine::Button* s = Summon_quibbet.get(); s && !s->interactable) {
        s->interactable = true;
        if (engine::Image* i = image_summon.get()) i->enabled = true;
    }
    Check_Summon_Image();
    summon_index = index_prewie_model;
}

void Bag::Check_Summon_Image() {
    if (!Species::IsValidIndex(index_prewie_model)) return;
    if (engine::Image* i = image_summon.get()) i->sprite = sprites_quibbet[static_cast<std::size_t>(index_prewie_model)];
}

// A summon that cannot be done says why; one that is done closes the bag, so the player sees the
// companion grow in where the view points.
void Bag::Summon() {
    if (!Species::IsValidIndex(summon_index)) return;
    if (SceneState::current.quibbet_player) {   // one companion at a time
        SceneState::Say(kAlreadyOut);
        return;
    }
    // False asks for the empty cell in front of the face that was hit; true would give the block
    // itself and put the companion inside it.
    const std::optional<Vector3i> cell = GetCursor(false);
    if (!cell) {
        SceneState::Say(kLookNearby);
        return;
    }
    const engine::Template& companion = array_zindles[static_cast<std::size_t>(summon_index)];
    if (!companion) return;
    // The bag closes only after every check has passed, so a refused summon leaves it open.
    if (IsOpen()) ShowOpen(false);
    // Cells are centred on whole numbers, so a cell with y = 5 spans 4.5 to 5.5 and the feet go to
    // 4.5.
    const engine::Vector3 at{static_cast<float>(cell->x), static_cast<float>(cell->y) - kBelowCentre,
                             static_cast<float>(cell->z)};
    engine::SceneObject& made = object().scene().Create(companion, at, engine::Maths::Identity());
    // Stored at once, since this reference is what makes the next Summon refuse a second
    // companion.
    SceneState::current.quibbet_player = made;
    GameSounds::Play(SoundEvent::Summon, at);
    if (QuibbetPlayer* q = made.Get<QuibbetPlayer>()) {
        q->player = pAI.get();
        q->map = map.get();
        q->bag = this;
    }
}

// Steps a hair off the face that was hit, then rounds to a cell. Looking straight down on the
// block at y = 4, the hit is at 4.5: stepping back gives 4.49 + 0.02 = 4.51, which rounds to 5,
// the cell above, while stepping in gives 4.49, which rounds to 4. Without the step the point
// would lie on the border and rounding could pick either cell. Empty when the view or map is
// missing, or no block is within kReach.
std::optional<Vector3i> Bag::GetCursor(bool inside) const {
    const engine::Transform* eye = cameraTrans.get();
    const Map* world = map.get();
    if (!eye || !world) return std::nullopt;
    const engine::Vector3 direction = glm::normalize(eye->forward());
    const auto hit = MapRayIntersection::Intersection(*world, engine::Ray{eye->Position(), direction}, kReach);
    if (!hit) return std::nullopt;
    const engine::Vector3 p = *hit + direction * (inside ? kIntoCell : -kIntoCell);
    return Vector3i{engine::Maths::RoundToInt(p.x), engine::Maths::RoundToInt(p.y), engine::Maths::RoundToInt(p.z)};
}

bool Bag::IsOpen() const {
    const engine::Canvas* screen = canvas_with_anim.get();
    return screen && screen->enabled && screen->object().IsOn();
}

int Bag::SlotsShown() const {
    return static_cast<int>(std::count_if(buttons_array_bag.begin(), buttons_array_bag.end(),
                                          [](const engine::Ref<engine::SceneObject>& s) { return s && s->IsOnSelf(); }));
}

// The controls and the bag screen are switched as opposites, and bag_open is kept in step for code
// outside the bag. Open and close through here, or the three can disagree.
void Bag::ShowOpen(bool open) {
    if (engine::Canvas* controls = controls_canvas.get()) controls->enabled = !open;
    if (engine::Canvas* screen = canvas_with_anim.get()) screen->enabled = open;
    SceneState::current.bag_open = open;
}

void Bag::OnBagClose() { ShowOpen(!IsOpen()); }

void Bag::OPENGM(engine::SceneObject* op) {
    if (op) op->SetOn(true);
}

void Bag::Close(engine::SceneObject* close_target) {
    if (close_target) close_target->SetOn(false);
}

void Bag::GetRate() {
    // A store page that did not open is no rating.
    if (engine::OpenAddress(Settings::Current().storePagePrefix + Bundle_Id)) engine::Prefs::Current().SetInt("Rate", 1);
}

namespace {

// Adds a minute but never goes above 60: 1.5 becomes 60, and so does 45. A timer that has run
// below zero gets less, -10 becoming 50.
float RefilledBannerTime() { return std::clamp(SceneState::current.time_to_banner + 60.0f, 0.0f, 60.0f); }

// The content of a placement when it can be shown now and is a video advertisement.
std::optional<engine::PlacementContent> VideoOf(const char* placement) {
    engine::Advertising& ads = engine::Advertising::Current();
    if (!ads.IsReady(placement)) return std::nullopt;
    std::optional<engine::PlacementContent> content = ads.GetPlacementContent(placement);
    if (!content || !content->ShowsVideoAd()) return std::nullopt;
    return content;
}

}  // namespace

// Asking for a video always puts the next interstitial a full minute off, video or not.
void Bag::Rewarded_For_Balls() {
    SceneState::current.time_to_banner = RefilledBannerTime();
    // Set before the video is asked for, because SetNAgrada reads it when the result arrives.
    nagrada = "Balls";
    ShowRewardedVideo();
}

// Names no reward itself, so a video watched through here pays only if "Balls" is already pending.
void Bag::ShowRewarded() { ShowRewardedVideo(); }

// The result comes in a later frame; if the bag is gone by then (the scene was left) it is dropped.
void Bag::ShowRewardedVideo() {
    if (const auto content = VideoOf(placement_id_rewarded_video))
        engine::Advertising::Current().Show(*content, engine::CallbackOf(*this, &Bag::AdFinished));
}

void Bag::AdFinished(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) SetNAgrada();
}

// The pending reward stays "Balls" for the rest of the scene: every later watched video pays.
void Bag::SetNAgrada() {
    if (nagrada == "Balls") SetBalls(kBallsForAVideo);
}

void Bag::Show_Interst() { ShowVideo(); }

// Shown without a callback, so an interstitial never pays a reward.
void Bag::ShowVideo() {
    if (const auto content = VideoOf(placement_id_video)) engine::Advertising::Current().Show(*content);
}

void Bag::CheckInterstitialForCatching() {
    // The timer is refilled whether or not a video was ready. With 30 seconds left a catch shows
    // nothing; with 1.5 left it tries once and the wait starts again.
    if (SceneState::current.time_to_banner >= 2.0f) return;
    ShowVideo();
    SceneState::current.time_to_banner = RefilledBannerTime();
}

void Bag::Rewarded_Find() {
    if (SpawnController* spawner = sc.get()) spawner->SpawnPoZakazu(kFindCount);
    if (SceneState::current.startWaitFind) SceneState::current.startWaitFind();
}

// The bag on a keyboard: B opens and closes it; while it is open the arrows step through the
// filled slots, Return selects the creature shown, and Return on the selected one summons it.
void Bag::OnFrame() {
    // Keys do nothing while time is stopped or the world is still loading.
    if (engine::Time::timeScale <= 0.0f || !SceneState::current.load_end) return;
    // B is the Bag button's while the bag is closed and the bag's own while it shows; a screen
    // over them (a dialog, a video) keeps every key, so Return closing a video summons nothing.
    const auto level = IsOpen() ? engine::LayerLevel::Panel : engine::LayerLevel::Controls;
    if (!engine::InputStack::KeysReach(level)) return;
    // Opening is refused during a catch, but closing is always allowed. IsOpen is asked again
    // below because this line may just have changed it.
    if (Input::Pressed(GameInput::kBagKey) && (IsOpen() || !SceneState::current.catchIsGoing)) OnBagClose();
    if (!IsOpen()) return;
    int step = 0;
    if (Input::Pressed(Key::RightArrow)) step = 1;
    if (Input::Pressed(Key::LeftArrow)) step = -1;
    if (Input::Pressed(Key::DownArrow)) step = columns;
    if (Input::Pressed(Key::UpArrow)) step = -columns;
    if (step != 0) {
        const int filled = std::clamp(Serial().GetInvCount(), 0, kSlots);
        // The first arrow press shows slot 0. After that the step is held within the filled slots:
        // with 20 filled and 12 columns, down from 15 would be 27 and stops at 19, and up from 3
        // would be -9 and stops at 0.
        if (filled > 0) OnButton__(previewSlot_ < 0 ? 0 : std::clamp(previewSlot_ + step, 0, filled - 1));
    }
    if (Input::Pressed(GameInput::kConfirmKey)) {
        // Both indices start at -1 and so are equal before any preview; the first test keeps that
        // from counting as a selection.
        if (summon_index >= 0 && summon_index == index_prewie_model) Summon();
        else SelectQuibbet();
    }
}
