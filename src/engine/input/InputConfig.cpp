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

void InputConfig::Install(InputConfig config) {
    Installed() = std::move(config);
    input_detail::ClearState();
}

const InputConfig& InputConfig::Current() { return Installed(); }

}  // namespace engine
