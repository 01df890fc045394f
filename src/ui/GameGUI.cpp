/*
 * Pause and resume notices flip this component's own enabled flag; the activation hooks and a
 * per-frame check write the crosshair text's flag.
 */
#include "ui/GameGUI.h"

#include "engine/gui/Text.h"
#include "state/SceneState.h"

void GameGUI::OnCreate() {
    OnNotice("OnPause", [this] { enabled = false; });
    OnNotice("OnResume", [this] { enabled = true; });
}

void GameGUI::OnActivated() {
    if (engine::Text* text = crosshair.get()) text->enabled = true;
}

void GameGUI::OnDeactivated() {
    if (engine::Text* text = crosshair.get()) text->enabled = false;
}

void GameGUI::OnFrame() {
    const SceneState& state = SceneState::current;
    if (state.map_is_open) return;   // the map view keeps it off while it shows
    const bool aiming = state.WorldViewClear();
    // Written only on a difference, so a view that stays the same leaves the text alone.
    if (engine::Text* text = crosshair.get(); text && text->enabled != aiming) text->enabled = aiming;
}
