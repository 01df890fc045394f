// The page's side of the browser build, run in the program's own scope before it starts. It
//   - shows the download's progress until the game draws its own loading screen,
//   - fills the saves folder from the browser's IndexedDB before the game starts, copies it back
//     after each save (WebStorage.cpp) and when the page is hidden or closed, and says so on the
//     page when the browser refuses to keep it (the game plays on, from memory),
//   - turns the page's hiding into the game's pause (WebLoop.cpp),
//   - starts the game's sound on the first touch, click or key, as browsers require,
//   - keeps window.blockworld up to date for whoever drives the page (the browser test).
// console.js routes the program's lines to the console's levels, offline.js keeps the page for
// playing offline, pointer-lock.js asks for pointer lock only with a mouse.

var blockworld = {
  phase: 'downloading',   // downloading, starting, running, stopped, failed
  downloaded: 0,          // bytes of the program fetched so far, of `size`
  size: 0,
  game: null,             // the game's own state, refreshed each frame (PageState.h)
  firstFrameMs: 0,        // page time of the game's first frame (its loading screen)
  firstPlayableMs: 0,     // page time of the first frame of the world
  saves: {
    folder: '/saves',
    state: 'loading',     // loading, kept, refused
    error: '',
    copies: 0,            // copies to IndexedDB that finished
    copying: false,
    mounted: false,       // the folder is IndexedDB's (false: memory only)
    again: false,         // a save came while copying: copy once more afterwards
  },
  log: [],                // the program's last lines, shown when it stops
  tests: [],              // the browser test's requests, taken by the game's next frame
};
window.blockworld = blockworld;

blockworld.element = function (id) { return document.getElementById(id); };

blockworld.notice = function (text) {
  var notice = blockworld.element('notice');
  if (!notice) return;
  notice.textContent = text;
  if (text) {
    var hint = document.createElement('small');
    hint.textContent = 'Tap to hide.';
    notice.appendChild(hint);
  }
  notice.style.display = text ? 'block' : 'none';
};

blockworld.progress = function (fraction, text) {
  var bar = blockworld.element('bar-fill');
  if (bar) bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  var status = blockworld.element('status');
  if (status && text !== undefined) status.textContent = text;
};

blockworld.fail = function (text) {
  if (blockworld.phase === 'failed') return;   // the first word on why is the one that counts
  blockworld.phase = 'failed';
  var loading = blockworld.element('loading');
  if (loading) loading.style.display = 'flex';
  blockworld.progress(0, '');
  var title = blockworld.element('title');
  if (title) title.textContent = 'The game could not go on';
  var status = blockworld.element('status');
  if (status) status.textContent = text;
};

blockworld.refused = function (what, error) {
  blockworld.saves.state = 'refused';
  blockworld.saves.error = String(error && error.message || error);
  blockworld.notice('This browser does not keep the saves (' + what + ' failed: ' + blockworld.saves.error +
                    '). You can play on, but this world is lost when the page closes.');
};

// Copies the saves folder to IndexedDB; a save that comes meanwhile is copied right after.
blockworld.saveStore = function () {
  var saves = blockworld.saves;
  if (saves.state === 'loading' || !saves.mounted) return;   // nothing to copy, or nowhere to
  if (saves.copying) { saves.again = true; return; }
  saves.copying = true;
  var copied = function (error) {
    saves.copying = false;
    if (error) {
      blockworld.refused('saving', error);
    } else {
      saves.copies++;
      if (saves.state === 'refused') blockworld.notice('');   // the browser keeps them again
      saves.state = 'kept';
    }
    if (saves.again) { saves.again = false; blockworld.saveStore(); }
  };
  try { FS.syncfs(false, copied); } catch (error) { copied(error); }
};

blockworld.fs = function () { return FS; };   // the program's file system, once it runs

// The saves folder's files and their sizes, for whoever looks into the page.
blockworld.files = function () {
  var folder = blockworld.saves.folder;
  return FS.readdir(folder).filter(function (name) { return name !== '.' && name !== '..'; })
    .map(function (name) { return [name, FS.stat(folder + '/' + name).size]; });
};

// Asks the game for one of its test actions (engine/platform/PageTest.h), run at its next frame.
blockworld.test = function (name) { blockworld.tests.push(String(name)); };

blockworld.onFrame = function (json) {
  var game = JSON.parse(json);
  blockworld.game = game;
  if (blockworld.phase !== 'running') {
    blockworld.phase = 'running';
    blockworld.firstFrameMs = performance.now();
    var loading = blockworld.element('loading');
    if (loading) loading.style.display = 'none';   // the game's own loading screen from here
  }
  if (game.playing && !blockworld.firstPlayableMs) blockworld.firstPlayableMs = performance.now();
};

blockworld.onStopped = function () {
  blockworld.phase = 'stopped';
  blockworld.fail('The game has ended. Reload the page to play again.');
};

// The page hidden (another tab, the home button, closing) pauses the game, which may save; then
// the saves go to IndexedDB while the page can still write.
blockworld.pageShown = function (shown) {
  if (blockworld.phase !== 'running') return;
  Module['_blockworld_page_shown'](shown ? 1 : 0);
  if (!shown) blockworld.saveStore();
};
document.addEventListener('visibilitychange', function () { blockworld.pageShown(!document.hidden); });
window.addEventListener('pagehide', function () { blockworld.pageShown(false); });
window.addEventListener('pageshow', function () { blockworld.pageShown(!document.hidden); });

// Browsers start a page's sound only from a touch, a click or a key: the first one resumes the
// game's audio (SDL's Web Audio context). Without sound the game plays on silently.
blockworld.soundStarted = function () {
  var context = Module['SDL2'] && Module['SDL2'].audioContext;
  return !!context && context.state === 'running';
};
blockworld.startSound = function () {
  var context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (context && context.state === 'suspended') context.resume().catch(function () {});
};
['pointerup', 'touchend', 'keydown'].forEach(function (type) {
  window.addEventListener(type, blockworld.startSound, true);
});

Module['canvas'] = blockworld.element('canvas');
Module['setStatus'] = function () {};   // the page shows its own progress
Module['onAbort'] = function (what) {
  blockworld.fail('It stopped with an error: ' + what + (blockworld.log.length ? '\n' + blockworld.log.join('\n') : ''));
};
Module['onExit'] = function (status) {
  if (status !== 0) blockworld.fail(blockworld.log.join('\n') || 'It stopped (status ' + status + ').');
};

// The program's download, counted as it arrives; compiled once it is all here.
Module['instantiateWasm'] = function (imports, receive) {
  var file = 'blockworld.wasm';
  blockworld.size = Number(blockworld.element('canvas').getAttribute('data-wasm-bytes')) || 0;
  fetch(file).then(function (response) {
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    var reader = response.body && response.body.getReader ? response.body.getReader() : null;
    if (!reader) return response.arrayBuffer();
    var parts = [];
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var bytes = new Uint8Array(blockworld.downloaded);
          var at = 0;
          parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
          return bytes.buffer;
        }
        parts.push(step.value);
        blockworld.downloaded += step.value.length;
        var megabytes = (blockworld.downloaded / 1048576).toFixed(1);
        blockworld.progress(blockworld.size ? blockworld.downloaded / blockworld.size : 0,
                            'Downloading the game... ' + megabytes + ' MB');
        return next();
      });
    }
    return next();
  }).then(function (bytes) {
    blockworld.phase = 'starting';
    blockworld.progress(1, 'Starting...');
    return WebAssembly.instantiate(bytes, imports);
  }).then(function (made) {
    // Everything the page needs is here, so a new build that the offline copy takes in from now
    // on cannot mix with this one; the game starts once the server was asked for one (offline.js).
    return new Promise(function (start) { blockworld.keepOffline(function () { start(made); }); });
  }).then(function (made) {
    receive(made.instance, made.module);
  }).catch(function (error) {
    blockworld.fail('The game could not be downloaded: ' + error.message);
  });
  return {};   // the exports come later, through receive
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (!document.createElement('canvas').getContext('webgl2'))
    blockworld.fail('This browser cannot draw the game: it has no WebGL 2.');
  var saves = blockworld.saves;
  ENV['BLOCKWORLD_PREFS'] = saves.folder + '/prefs.sqlite';
  FS.mkdir(saves.folder);
  var database = null;
  try { database = window.indexedDB; } catch (error) { /* a browser that forbids it says so here */ }
  if (!database) {   // the folder stays in memory: the game runs, nothing is kept
    saves.mounted = false;
    blockworld.refused('loading', 'this browser gives the page no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, saves.folder);
  saves.mounted = true;
  addRunDependency('saves');
  try {
    FS.syncfs(true, function (error) {
      if (error) blockworld.refused('loading', error);
      else saves.state = 'kept';
      removeRunDependency('saves');
    });
  } catch (error) {
    blockworld.refused('loading', error);
    removeRunDependency('saves');
  }
  // Asks the browser not to clear the saves when space runs short; a refusal changes nothing now.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { saves.persistent = granted; }, function () {});
  }
});
