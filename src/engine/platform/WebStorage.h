// The saves in a browser. The store file lives in the page's memory, in a folder the page fills
// from the browser's IndexedDB before the game starts (browser/pre.js); after every save that landed
// the folder is copied back, and the page does so again whenever it is hidden or closed. A browser
// that refuses to keep it is reported on the page by browser/pre.js while the game plays on.
#pragma once

namespace engine::web {

void KeepSavesInBrowser();   // from now on every save that landed goes to the browser's storage
void SaveToBrowserNow();

}  // namespace engine::web
