// The page's side of the offline copy (worker.js): once the game's download is complete, the
// worker is registered; it keeps the page's files for a start without a network. When a new build
// replaces the copy while this one plays, the player is told it starts next time. A browser
// without workers (or a page not served over HTTPS) plays as before, only never offline.
blockworld.offline = {
  state: 'waiting',   // waiting, unsupported, registering, ready (the copy is complete), failed
  updated: false,     // a new build took over while this page plays
  error: '',
};

// Registers the worker and asks the server for a newer build, then calls `start`: once both are
// answered, or after three seconds at most. Before the game's frames begin, because a page whose
// every frame is busy (as the game's are on a slow phone) can starve the browser's answers to the
// worker's registration for as long as it plays.
blockworld.keepOffline = function (start) {
  var offline = blockworld.offline;
  var started = false;
  function go() { if (!started) { started = true; start(); } }
  var workers = navigator.serviceWorker;
  if (offline.state !== 'waiting' || !workers || !window.isSecureContext) {
    if (offline.state === 'waiting') offline.state = 'unsupported';
    go();
    return;
  }
  offline.state = 'registering';
  setTimeout(go, 3000);
  workers.register('worker.js').then(function (registration) {
    blockworld.watchForNewVersion(registration);
    if (!workers.controller) go();   // the first copy of all: nothing older to replace
    // Offline, say, the copy serves as it is.
    else registration.update().catch(function () {}).then(go);
    return workers.ready;
  }).then(function () {
    offline.state = 'ready';
  }).catch(function (error) {
    offline.state = 'failed';
    offline.error = String(error && error.message || error);
    console.warn('The game is not kept for playing offline: ' + offline.error);
    go();
  });
};

// A new build's worker waits once it has the new copy (found while this page loaded, or later);
// this page has all it needs by now, so it lets it take over and says so. The first copy of all
// takes over by itself: there is no old one to wait for.
blockworld.watchForNewVersion = function (registration) {
  function takeOver(worker) {
    if (!registration.active || worker === registration.active) return;
    worker.postMessage('take over');
    blockworld.newVersion();
  }
  if (registration.waiting) takeOver(registration.waiting);
  registration.addEventListener('updatefound', function () {
    var worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed') takeOver(worker);
    });
  });
};

blockworld.newVersion = function () {
  if (blockworld.offline.updated) return;
  blockworld.offline.updated = true;
  var news = blockworld.element('news');
  if (!news) return;
  news.textContent = 'A new version is ready: it starts next time';
  news.style.display = 'block';
};
