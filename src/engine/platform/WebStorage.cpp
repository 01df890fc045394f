// Only the browser build has a page to keep saves in: elsewhere the store file is on the disk.
#ifdef __EMSCRIPTEN__

#include "engine/platform/WebStorage.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsCommitHook.h"

#include <emscripten.h>

namespace engine::web {

void KeepSavesInBrowser() {
    PrefsCommitHook::Set([](const Prefs& store) {
        if (!store.InMemory()) SaveToBrowserNow();
    });
}

void SaveToBrowserNow() {
    // The copy finishes later, after IndexedDB answers; a save meanwhile is copied after it.
    EM_ASM({ if (typeof blockworld !== 'undefined') blockworld.saveStore(); });
}

}  // namespace engine::web

#endif
