// Pointer lock is for a mouse: it lets a mouse turn the view without leaving the window. A finger
// has nothing to lock, and a browser refuses the request after a tap (an uncaught NotAllowedError),
// so the canvas asks for it only when the last pointer pressed on the page was a mouse. A refusal
// with a mouse (the player pressed Escape too soon, say) is a warning: the next click asks again.
(function () {
  var canvas = Module['canvas'];
  var ask = canvas && canvas.requestPointerLock;
  if (!ask) return;
  var lastPointer = '';
  window.addEventListener('pointerdown', function (event) { lastPointer = event.pointerType; }, true);
  canvas.requestPointerLock = function () {
    if (lastPointer !== 'mouse') return undefined;
    var asked = ask.apply(canvas, arguments);
    if (asked && asked.catch) {
      asked.catch(function (error) { console.warn('The mouse was not taken for looking around: ' + error.message); });
    }
    return asked;
  };
})();
