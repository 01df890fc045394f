// The game's start: the command line, the preferences store, the window and its frame loop with the
// game scene. Answers the process exit status.
#pragma once

int GameMain(int argc, char** argv);
