/*
 * Holds the one installed configuration and picks the touch layout for a given name.
 */
#include "engine/input/InputConfig.h"

#include "engine/input/InputState.h"

#include <utility>

namespace engine {

namespace {

InputConfig& Installed() {
    static InputConfig config;
    return config;
}

}  // namespace

InputBindings::TouchLayout InputBindings::Touch(std::string_view layout) const {
    if (!layout.empty())
        for (const TouchLayout& named : touchLayouts)
            if (named.name == layout) return named;
    return {std::string(), touchJoystick, touchLook, touchButton};
}

void InputConfig::Install(InputConfig config) {
    Installed() = std::move(config);
    // Must come after the assignment: ClearState sizes the axes and buttons from the new names,
    // and indices looked up in them must fit those arrays.
    input_detail::ClearState();
}

const InputConfig& InputConfig::Current() { return Installed(); }

}  // namespace engine
