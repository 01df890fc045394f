/*
 * Answers the dialog's two presses: rating sets the flag to 1 before the page is opened, closing
 * leaves it unchanged.
 */
#include "ui/CanvasRate.h"

#include "config/Settings.h"
#include "engine/core/OpenAddress.h"
#include "engine/prefs/Prefs.h"
#include "state/WorldSave.h"

void CanvasRate::OnCLose_Button() { object().SetOn(false); }

void CanvasRate::OnRate_button() {
    engine::Prefs::Current().SetInt(WorldSave::kRate, 1);
    engine::OpenAddress(Settings::Current().storePagePrefix + Bundle_Id + kLanguage);
    object().SetOn(false);
}
