/*
 * Stores the toggle first, so the preference is set before the scene loads.
 */
#include "ui/MenuTest.h"

#include "engine/core/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "ui/MenuGL.h"

void MenuTest::On_load() {
    engine::Prefs::Current().SetInt("Shadow", toogle_ ? 1 : 0);
    engine::SceneLoader::Load(MenuGL::kGameScene);
}
