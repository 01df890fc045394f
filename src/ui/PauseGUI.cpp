/*
 * Starts switched off, then follows the pause and resume notices.
 */
#include "ui/PauseGUI.h"

void PauseGUI::OnCreate() {
    enabled = false;
    OnNotice("OnPause", [this] { enabled = true; });
    OnNotice("OnResume", [this] { enabled = false; });
}
