// Linked into the browser build's .js right after emscripten's loader of the data package
// (--pre-js): the loader leaves the package's files to the start of the game (preRun), which comes
// only once the code is instantiated and the saves are read, so the files would go into the file
// system after everything else. They go in as soon as the file system exists instead (the script
// makes the memory, cmake/web/Web.cmake), while the code still compiles and the saves are read;
// the game's start still waits for them.
'use strict';
(function () {
  // Nothing but the loader has run before this file: what it queued is the package's files.
  const packaged = (Module.preRun || []).splice(0);
  Promise.resolve().then(function () {
    for (const load of packaged) load();
  });
})();
