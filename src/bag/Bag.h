// The player's bag: the ball counter ("Balls", shown in three texts), the bag screen with one slot
// per caught creature in the order of catching, the preview of a pressed slot (full-body picture
// and stage badge), selecting a creature and summoning it as the companion at the block in view,
// and the rate dialog. It sits on the object of the on-screen controls canvas, whose parent is the
// HUD root that the catching view hides. It also holds what the catch flow shows and creates: the
// catching canvas, the two panels that report a lack of balls, and the sparkle and aura effects.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "creatures/CatchLinks.h"
#include "creatures/Species.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "engine/gui/Sprite.h"
#include "state/SceneState.h"
#include "voxel/Vector3i.h"

class Map;
class SpawnController;

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
}  // namespace engine

class Bag : public engine::Component, public CreatureBag {
public:
    static constexpr int kSlots = Species::kCount;
    static constexpr const char* kAlreadyOut = "Your companion is already out: hit it with a ball to call it back";
    static constexpr const char* kLookNearby = "Look at the ground nearby";
    static constexpr int kNewWorldBalls = 10;
    static constexpr float kReach = 10.0f;        // the summon points at blocks this near
    static constexpr float kIntoCell = 0.01f;     // from the face into the cell in front (or behind)
    static constexpr float kBelowCentre = 0.5f;   // the companion's feet: the cell's floor
    int columns = 12;   // slots in a row of the bag screen, as its layout last placed them

    std::string Bundle_Id;   // the store's name of the game; Settings at construction
    engine::Ref<engine::Transform> cameraTrans;
    engine::Ref<engine::SceneObject> panel_NotEnoughBallsInCatch;
    engine::Ref<engine::SceneObject> panel_NotEnoughBallsInWorld;
    engine::Ref<engine::Text> balls_onControls;
    engine::Ref<engine::Text> balls_onCatching;
    engine::Ref<engine::Text> balls_onGlimdex;
    std::array<engine::Template, kSlots> array_zindles;
    std::array<engine::Ref<engine::SceneObject>, kSlots> buttons_array_bag;
    std::array<engine::Sprite, kSlots> sprites_quibbet;
    std::array<engine::Sprite, kSlots> sprites_quibbet_full_rost;
    static inline std::array<engine::Sprite, 3>& sprites_evolve = SceneState::current.sprites_evolve;
    engine::Ref<engine::Image> evolve_image;
    engine::Ref<engine::Image> full_rost_sprite;
    engine::Ref<SpawnController> sc;
    std::string nagrada;   // the pending advertisement reward: the rewards fill it
    static inline int& balls = SceneState::current.balls;
    bool is_first_time = false;
    engine::Ref<engine::SceneObject> rate;
    engine::Ref<engine::Canvas> controls_canvas;
    engine::Ref<engine::Canvas> canvas_with_anim;   // the bag screen
    int index_prewie_model = -1;
    engine::Ref<engine::Button> Summon_quibbet;
    int summon_index = -1;
    engine::Ref<engine::Image> image_summon;
    engine::Ref<engine::Image> image_catch;
    engine::Ref<engine::Text> caughtText;   // "Caught <name>!" under the portrait
    engine::Ref<engine::Button> select;
    engine::Ref<Map> map;
    engine::Ref<engine::SceneObject> pAI;   // the player, who carries the catch flow
    engine::Ref<engine::Canvas> Catch_can;
    engine::Template sparcles;
    engine::Template aura;

    Bag();

    void OnFirstFrame() override;   // the start-up
    void OnFrame() override;        // the bag's keys

    void Initialize_Balls();
    // Adds (or, negative, spends) balls, stores "Balls" and refreshes the texts. The count never
    // goes below 0 and saturates at the largest int instead of wrapping round.
    void SetBalls(int countSet);
    int GetBallsCount() const { return balls; }
    void SetTextBalls();
    bool GetFirstTime() const { return is_first_time; }

    void SetALLinv();
    void SetNextInv(const std::string& name_quibbet) override;
    void OnButton__(int index);
    void SelectQuibbet();
    void Check_Summon_Image();
    void Summon();
    std::optional<Vector3i> GetCursor(bool inside) const;
    void OnBagClose();
    void OPENGM(engine::SceneObject* op);
    void Close(engine::SceneObject* close_target);
    void GetRate();

    // Advertisement rewards. The placements of the advertising client, the reward for one watched
    // rewarded video, and the cadence of the interstitial after catches.
    static constexpr const char* placement_id_video = "video";
    static constexpr const char* placement_id_rewarded_video = "rewardedVideo";
    static constexpr int kBallsForAVideo = 10;
    static constexpr int kFindCount = 13;
    void Rewarded_For_Balls();
    void ShowRewarded();
    void ShowRewardedVideo();
    void AdFinished(engine::ShowResult result);
    void SetNAgrada();
    void Show_Interst();
    void ShowVideo();
    // At the end of every catch, caught or left: an interstitial at most about once a minute.
    void CheckInterstitialForCatching();
    void Rewarded_Find();
    // What a service's listener would call; the service in use reports through AdFinished.
    void onRewardedVideoLoaded() {}
    void onRewardedVideoFailedToLoad() {}
    void onRewardedVideoShown() {}
    void onRewardedVideoFinished(int, std::string) {}
    void onRewardedVideoClosed(bool finished) {
        if (finished) SetNAgrada();
    }

    std::weak_ptr<const bool> lifeline() const override { return Component::lifeline(); }
    const engine::Template* Aura() const override { return &aura; }
    const engine::Template* Sparcles() const override { return &sparcles; }

    bool IsOpen() const;   // the bag screen is shown
    int SlotsShown() const;   // the slots that are on
    int PreviewSlot() const { return previewSlot_; }   // the slot shown in the preview; -1: none

private:
    static engine::Image* IconOf(engine::SceneObject& slot);
    void ShowOpen(bool open);
    int previewSlot_ = -1;   // the slot pressed last, for the arrow keys
};
