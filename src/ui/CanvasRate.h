// The game's own rate dialog (the bag shows it in the game while the player has not rated): a
// rate control that remembers the answer and opens the store page in the player's language, and
// a close control. Either one hides the dialog.
#pragma once

#include <string>

#include "engine/core/Component.h"

class CanvasRate : public engine::Component {
public:
    static constexpr const char* kLanguage = "&hl=ru";

    std::string Bundle_Id;   // the store identifier (a setting)

    void OnCLose_Button();
    void OnRate_button();
};
