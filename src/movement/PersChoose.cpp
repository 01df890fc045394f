#include "movement/PersChoose.h"

#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"

void PersChoose::SkinChoose(int sckin_bumber) {
    // Buttons are authored; a wrong number must not read past the six textures.
    if (sckin_bumber < 0 || sckin_bumber >= kSkinCount) return;
    choosen_skin = sckin_bumber;
    number_pers = sckin_bumber + 1;
    change_mat = true;
}

void PersChoose::OnFrame() {
    if (!change_mat) return;
    if (mat_pers) mat_pers->mainTexture = textures[number_pers - 1];
    change_mat = false;
    engine::Prefs::Current().SetInt(kPrefsKey, number_pers - 1);
}
