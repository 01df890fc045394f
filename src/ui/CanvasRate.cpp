#include "ui/CanvasRate.h"

#include "config/Settings.h"
#include "engine/core/OpenAddress.h"
#include "engine/prefs/Prefs.h"
#include "state/WorldSave.h"

void CanvasRate::OnCLose_Button() { object().SetOn(false); }

void CanvasRate::OnRate_button() {
    // A store page that did not open is no rating: the dialog stays for another try.
    if (!engine::OpenAddress(Settings::Current().storePagePrefix + Bundle_Id + kLanguage)) return;
    engine::Prefs::Current().SetInt(WorldSave::kRate, 1);
    object().SetOn(false);
}
