// Linked into the browser build's .js ahead of the game (--pre-js): the saves' folder kept in
// IndexedDB, and the page's events the game must hear about.
//
// SDL's preference folder lies under /libsdl, which is memory only. It is mounted on IndexedDB
// and read back before the game starts; every durable save ends with a rename into it (a
// temporary file replacing the old one), and each such rename, or a removal there, writes the
// folder back to IndexedDB. A hidden tab stops the game's frames, so the page has the game save
// at once when it is hidden or left, and writes the folder back after.
'use strict';
(function () {
  const root = '/libsdl';
  let syncing = false;
  let again = false;
  let failed = false;
  Module.savesPending = 0;

  function report(what, err) {
    const text = 'Your progress could not be stored in this browser (' + what + ': ' +
      (err && (err.message || err.name || err.errno) || err) + '). The game goes on; ' +
      'it tries again at the next save. A private window or full storage can cause this.';
    failed = true;
    if (Module.onStorageError) Module.onStorageError(text);
    else console.error(text);
  }

  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    Module.savesPending++;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.savesPending--;
      if (err) {
        report('writing', err);
      } else if (failed) {
        failed = false;
        if (Module.onStorageOk) Module.onStorageOk();
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.persistSaves = persist;

  function inside(path) {
    return typeof path === 'string' && path.indexOf(root + '/') === 0;
  }

  // The saves are read while the game's code and data still download: the file system exists
  // once this script has run, and the game's start waits for the read as for any download.
  Promise.resolve().then(function () {
    FS.mkdir(root);
    if (typeof indexedDB === 'undefined') {
      report('no IndexedDB', 'saves last only until the page is closed');
      return;
    }
    FS.mount(IDBFS, {}, root);
    addRunDependency('slidefall-saves');
    // The page opened the database already (index.html's head, handed over by page.js); one of
    // another layout is left to the file system to open (and upgrade) itself.
    Promise.resolve(Module.savesDatabase).then(function (db) {
      if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) &&
          db.transaction(IDBFS.DB_STORE_NAME).objectStore(IDBFS.DB_STORE_NAME).indexNames.contains('timestamp')) {
        IDBFS.dbs[root] = db;
      } else if (db) {
        db.close();
      }
      FS.syncfs(true, function (err) {
        if (err) report('reading', err);
        removeRunDependency('slidefall-saves');
      });
    });
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The file system's own rename and unlink, which the game's system calls reach, followed
    // by the copy into IndexedDB when they touch the saves.
    // This file system's rename over an existing file leaves the replaced node in its table of
    // names: once the new file is removed, a lookup of the name finds the replaced one, so a
    // deleted saved game would open again as it was one save earlier. It is dropped here.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      let replaced = null;
      try {
        replaced = FS.lookupPath(to).node;
      } catch (e) {
        // nothing of that name yet
      }
      rename(from, to);
      if (replaced && !FS.isDir(replaced.mode) && FS.lookupPath(to).node !== replaced)
        FS.hashRemoveNode(replaced);
      if (inside(to)) persist();
    };
    const unlink = FS.unlink;
    FS.unlink = function (path) {
      unlink(path);
      if (inside(path)) persist();
    };
  });

  function hidden() {
    if (!Module.calledRun || !Module._slidefall_page_hidden) return;
    Module._slidefall_page_hidden();
    persist();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module.calledRun) Module._slidefall_page_shown();
  });
  window.addEventListener('pagehide', hidden);

  // Back: the page keeps one history entry of its own above where it was opened; going back
  // from it is the Back key of a phone, and the entry is put back, so Back never leaves the game.
  Module.preRun.push(function () {
    if (!(history.state && history.state.slidefall)) history.pushState({ slidefall: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ slidefall: true }, '');
      if (Module.calledRun) Module._slidefall_back();
    });
  });
})();
