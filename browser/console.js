// What the page writes to the browser's console: each of the program's lines at its own level
// (console.log for the ordinary ones, console.warn for warnings, console.error only for faults),
// so that a console with an error in it means something went wrong. The last lines are also kept
// for the page's "could not go on" screen.
blockworld.logLine = function (level, text) {   // level: 0 log, 1 warning, 2 fault (Debug::Level)
  var write = level === 0 ? console.log : level === 1 ? console.warn : console.error;
  write.call(console, text);
  blockworld.log.push(text);
  if (blockworld.log.length > 20) blockworld.log.shift();
};

// The runtime's own output: its standard output is ordinary; its standard error carries SDL's and
// the runtime's messages, of which those that say "warning" are warnings and the rest faults.
Module['print'] = function (text) { blockworld.logLine(0, text); };
Module['printErr'] = function (text) { blockworld.logLine(/^warning\b/i.test(text) ? 1 : 2, text); };
