// The player's skin: a skin button picks one of six textures for the player's material, and the
// choice is kept in the preferences under "Pers" (counted from 0).
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace engine {
class Material;
class Texture2D;
}

class PersChoose : public engine::Component {
public:
    static constexpr int kSkinCount = 6;
    static constexpr const char* kPrefsKey = "Pers";

    int number_pers = 0;      // counted from 1; 0: none chosen yet
    bool change_mat = false;  // a choice waits to be shown
    std::array<std::shared_ptr<engine::Texture2D>, kSkinCount> textures{};
    engine::Material* mat_pers = nullptr;
    int choosen_skin = 0;     // counted from 0

    // Bound to the skin buttons. A number that names no skin is refused.
    void SkinChoose(int sckin_bumber);
    void OnFrame() override;
};
