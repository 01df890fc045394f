// The page's side of the offline copy (worker.js): once the game's download is complete, the
// worker is registered; it keeps the page's files for a start without a network. When a new build
// replaces the copy while this one plays, the player is told it starts next time. A browser
// without workers (or a page not served over HTTPS) plays as before, only never offline.
blockworld.offline = {
  state: 'waiting',   // waiting, unsupported, registering, ready (the copy is complete), failed
  updated: false,     // a new build took over while this page plays
  error: '',
};

blockworld.keepOffline = function () {
  var offline = blockworld.offline;
  if (offline.state !== 'waiting') return;
  var workers = navigator.serviceWorker;
  if (!workers || !window.isSecureContext) { offline.state = 'unsupported'; return; }
  offline.state = 'registering';
  // A page that was already served by a worker and gets another: a new build was put in place.
  var served = !!workers.controller;
  workers.addEventListener('controllerchange', function () {
    if (served) blockworld.newVersion();
    served = true;
  });
  workers.register('worker.js').then(function () {
    return workers.ready;
  }).then(function () {
    offline.state = 'ready';
  }).catch(function (error) {
    offline.state = 'failed';
    offline.error = String(error && error.message || error);
    console.warn('The game is not kept for playing offline: ' + offline.error);
  });
};

blockworld.newVersion = function () {
  blockworld.offline.updated = true;
  var news = blockworld.element('news');
  if (!news) return;
  news.textContent = 'A new version is ready: it starts next time';
  news.style.display = 'block';
};
