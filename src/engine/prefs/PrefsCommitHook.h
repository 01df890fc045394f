// What runs each time a transaction (a world save) has landed whole in a store: where the store's
// file is not itself kept (in a browser it lives in the page's memory), the platform copies it to
// lasting storage then. Runs after the outermost Commit() that wrote, never after a nested one, a
// rollback or a failed commit.
#pragma once

#include <functional>

namespace engine {

class Prefs;

class PrefsCommitHook {
public:
    using Hook = std::function<void(const Prefs& store)>;
    static void Set(Hook hook);   // replaces the one before; an empty hook removes it
    static void Run(const Prefs& store);
};

}  // namespace engine
