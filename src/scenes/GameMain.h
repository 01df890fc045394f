// The game's start: the command line, the preferences store, the window and its frame loop with
// the main menu (a --screenshot run goes straight to the game scene). Answers the process exit
// status.
#pragma once

int GameMain(int argc, char** argv);

// The game's two scenes, "Menu" and "models", registered for SceneLoader::Load.
void RegisterGameScenes();
