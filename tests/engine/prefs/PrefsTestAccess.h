// For tests that plant a fault in a store as it runs (a write refused half-way through a save): the
// store's own connection. A fault planted in the file instead would make it another program's.
#pragma once

#include "engine/prefs/Prefs.h"

namespace engine {

struct PrefsTestAccess {
    static sqlite3* Connection(Prefs& store) { return store.db; }
};

}  // namespace engine
