// The main menu of the scene "Menu": starts the advertising client (once per process), asks the
// engine for 100 frames a second, offers to continue only when a world is saved, lets the player
// choose the size of a new world, starts a new world by wiping everything saved but the world
// size and the rate answer, and hosts the rate prompt and the privacy-policy panel. Continuing and
// a new world both load the game scene "models", whose world builder reads the size.
//
// The size rule: a new world started without touching the size dropdown in this visit of the
// menu is a small one (3), whatever was chosen in an earlier visit.
//
// The objects and widgets are the scene's (scenes/MenuScene.cpp); the buttons call the public
// operations. Ctrl+Shift+A plays the rewarded placeholder video, Ctrl+Shift+I the interstitial
// one, to try the advertising service from the menu.
#pragma once

#include <string>
#include <string_view>

#include "engine/ads/Advertising.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class SceneObject;
}  // namespace engine

class MenuGL : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 100;
    static constexpr const char* kGameScene = "models";
    static constexpr int kSmallestWorld = 3;   // dropdown option 0; options 1 and 2 are 4 and 5

    std::string Bundle_Id;                            // the store identifier (a setting)
    engine::Ref<engine::SceneObject> sart;            // the start page
    engine::Ref<engine::SceneObject> ratee;           // the rate prompt
    engine::Ref<engine::Button> load;                 // continue
    engine::Ref<engine::Dropdown> size_world;
    int vremennii_size = 0;                           // the size carried across the wipe
    bool value_is_change = false;                     // the dropdown was changed in this visit
    engine::Ref<engine::SceneObject> warning;         // "rating opens the store page" before it does
    std::string ssilka_privacy_policy;                // the privacy-policy address (a setting)
    engine::Ref<engine::SceneObject> panel_privacy_policy;

    void OnCreate() override;
    void OnFrame() override;

    void StartGame();                      // hides the start page and the rate prompt
    void CloseWarning_Open(bool open);
    void Open(engine::SceneObject* open);
    void Close(engine::SceneObject* close);
    void ChangeWorldSize();                // the dropdown's value changed
    void StartNewGame();
    void LoadGame();
    void Rate();                           // the rate prompt's store page, without a language
    void OpenPrivacyPolicyPanel();         // shown <-> hidden
    void OpenPrivacyPolicy();              // the address in the browser, then the panel closes

    // The placeholder of a placement, from the hidden keys; the result goes to the log.
    void ShowTestAdvertisement(std::string_view placement);
    void OnTestAdvertisementFinished(engine::ShowResult result);

private:
    static void StartAdvertising();
    void RefreshContinue();
};
