/*
 * Carries the chosen render scale between the preferences, the renderer and the option list, with
 * 0 standing for automatic wherever no valid scale is at hand.
 */
#include "scenes/RenderScaleChoice.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderScale.h"

float RenderScaleChoice::FromPrefs() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(kKey)) return 0.0f;
    const float stored = prefs.GetFloat(kKey, 0.0f);
    if (engine::RenderScale::Valid(stored)) return stored;
    engine::Debug::LogWarning("the render scale \"", kKey, "\" is ", stored, "; drawing the world at the automatic scale");
    return 0.0f;
}

void RenderScaleChoice::Apply(float scale) {
    engine::RenderScale::chosen = engine::RenderScale::Valid(scale) ? scale : 0.0f;
    engine::Prefs::Current().SetFloat(kKey, engine::RenderScale::chosen);
}

int RenderScaleChoice::OptionOf(float scale) {
    int best = 0;
    for (std::size_t i = 1; i < kScales.size(); ++i)
        if (std::abs(kScales[i] - scale) < std::abs(kScales[static_cast<std::size_t>(best)] - scale)) best = static_cast<int>(i);
    return best;
}

// The option must be an index into kScales, 0 to 3.
std::string RenderScaleChoice::Label(int option) {
    const float scale = kScales[static_cast<std::size_t>(option)];
    if (scale == 0.0f) return "World detail: auto";
    return "World detail: " + std::to_string(static_cast<int>(std::lround(scale * 100.0f))) + "%";
}
