// The state that components of the game scene share with each other, in one place. Everything in
// it lives for one scene: SceneState::Reset() runs at the start of every scene build (and in test
// fixtures), so nothing of a previous scene, or of a previous test, leaks into the next one.
// References to scene objects held here are Refs: after a reload they read as gone, never dangle.
//
// The game's rules name these fields on the components that use them; those names stay usable as
// aliases of the fields here (`WorldGenerator::load_end`, `CharacterInputController::auto_jump`).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Broadcast.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Sprite.h"
#include "engine/math/MathTypes.h"

class GUIManager;

struct SceneState {
    static constexpr float kHoldHeight = 100.0f;   // a saved player waits this high while the world loads

    // The world builder's loading phase has ended; every chunk renderer waits for it before it
    // replays its saved edits.
    bool load_end = false;
    // The saved player position may now be applied (raised together with the end of loading).
    bool load_blocks = false;
    // Where the player was saved ("PP"); (0, 100, 0) in a new world. The world builder loads
    // the columns around it first.
    engine::Vector3 player_save_pos{0.0f, kHoldHeight, 0.0f};
    // A block contact asks the player's controller for a step-up jump.
    bool auto_jump = false;
    // The map view is shown: the view does not turn and the pause toggle is ignored.
    bool map_is_open = false;
    // The hand's map animation runs (`PlayerAI.anim_map`): from the press of the map control until
    // the hand has left its closing state. World throws wait for it.
    bool anim_map = false;
    // The map's seams. The catch flow's player component switches the map (`PlayerAI.MapButton`,
    // `PlayerAI.OnMap`) and fills mapButton and onMap when it is created; while they are empty the
    // map view does that work itself. showMapView is the map view's own switch of cameras,
    // canvases and `map_is_open`, filled by the map view, for OnMap to call.
    std::function<void(bool)> mapButton;
    std::function<void(bool)> onMap;
    std::function<void(bool)> showMapView;
    // The save-all broadcast: every chunk renderer of this scene saves its edit list.
    engine::Broadcast save_all_blocks;
    // The pause manager of the scene, found once and kept.
    engine::Ref<GUIManager> guiManager;

    // Creatures and catching.
    // The collection's count as last read from the store (`Serial.inv_count`).
    int inv_count = 0;
    // A catch is under way (`PlayerAI.catchIsGoing`): creatures the player walks up to meanwhile
    // only note the player, they do not line up for the prompt.
    bool catchIsGoing = false;
    // The companion creature summoned from the bag (`PlayerAI.quibbet_player`); gone when there is
    // none. Only one exists at a time: the summon asks here first.
    engine::Ref<engine::SceneObject> quibbet_player;
    // The companion is close to the player, or growing or shrinking, and stands still
    // (`QuibbetPlayer.okolo_player`).
    bool okolo_player = false;
    // The ball counter (`Bag.balls`), as loaded from "Balls" and changed since.
    int balls = 0;
    // Seconds until an interstitial advertisement may follow a catch (`PlayerAI.time_to_banner`):
    // 60 at scene start, one less each second of game time, refilled by the bag's rewards.
    float time_to_banner = 60.0f;
    // The find-creatures button's 20-second lock (`PlayerAI.WaitFind`), started by the bag's
    // reward; the catch flow fills it.
    std::function<void()> startWaitFind;
    // The bag screen is open.
    bool bag_open = false;
    // The block picker is open.
    bool picker_open = false;
    // A short line over the world view that tells the player why nothing happened, or what did
    // ("Look at the ground nearby"); the scene's HUD fills it. Say() does nothing without it.
    std::function<void(const std::string&)> say;
    static void Say(const std::string& words) {
        if (current.say) current.say(words);
    }
    // The player looks at the world through nothing else: no catching view, bag, picker or map
    // over it (the pause screen is the time scale's). What belongs to that view alone (the
    // crosshair, the block outline, the held ball, the creatures' panels) shows only then.
    bool WorldViewClear() const { return !catchIsGoing && !bag_open && !picker_open && !map_is_open; }
    // The stage icons [0] base, [1] evolved, [2] super-evolved (`Bag.sprites_evolve`), drawn by
    // the scene's content.
    std::array<engine::Sprite, 3> sprites_evolve{};
    // Leaving the game for the menu: the pause screen's "Back to menu" runs this (the spawner
    // saves its creature count here) before the menu scene loads.
    std::function<void()> onLeaveToMenu;

    static SceneState current;
    static void Reset() { current = SceneState{}; }
};

inline SceneState SceneState::current;
