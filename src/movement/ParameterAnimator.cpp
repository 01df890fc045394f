/*
 * Keeps named integers in a list searched from the front; setting a known name overwrites its
 * value, so a name is stored once and reading can stop at the first match.
 */
#include "movement/ParameterAnimator.h"

void ParameterAnimator::SetInteger(std::string_view name, int value) {
    for (auto& [key, stored] : integers) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    integers.emplace_back(std::string(name), value);
}

int ParameterAnimator::GetInteger(std::string_view name) const {
    for (const auto& [key, stored] : integers)
        if (key == name) return stored;
    return 0;
}
