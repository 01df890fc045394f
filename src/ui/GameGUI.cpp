#include "ui/GameGUI.h"

#include "engine/gui/Text.h"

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
