// The animation parameters a character's look is driven by ("Player", "Walk", "Chopper"), kept by
// name. The engine has no animator yet; this component holds the integer parameters the movement
// code sets, so the scene can show them and tests can read them. A name is stored on first set.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ParameterAnimator : public engine::Component {
public:
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;   // 0 for a name never set

private:
    std::vector<std::pair<std::string, int>> integers;
};
