// The game: command line, preferences, window and the game scene (see scenes/GameMain.h).
#include "scenes/GameMain.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
