/*
 * Holds one process-wide callback in a function-local static, so Set works even during another
 * file's static initialisation.
 */
#include "engine/prefs/PrefsCommitHook.h"

#include <utility>

namespace engine {

namespace {

PrefsCommitHook::Hook& Installed() {
    static PrefsCommitHook::Hook hook;
    return hook;
}

}  // namespace

void PrefsCommitHook::Set(Hook hook) { Installed() = std::move(hook); }

void PrefsCommitHook::Run(const Prefs& store) {
    if (Installed()) Installed()(store);
}

}  // namespace engine
