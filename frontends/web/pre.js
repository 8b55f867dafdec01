// Runs before the program: the data folder comes in from IndexedDB before main reads the
// player's record, and every file the game writes there goes back to IndexedDB. One tab at a
// time holds the saved game: a second tab waits for the first to close, or its older board
// would overwrite the first tab's progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('wobbly-data');
  function readSavedGame() {
    FS.syncfs(true, function (error) {
      // Without stored data (private mode, storage refused) the game still plays, unsaved.
      if (error) console.warn('wobbly: the saved game could not be read from IndexedDB: ' + error);
      removeRunDependency('wobbly-data');
    });
  }
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks || typeof locks.request !== 'function') {
    // An older browser has no way to tell tabs apart; it plays as before.
    readSavedGame();
  } else {
    // A reload hands the lock from the old page to the new one in a moment; only a real
    // second tab keeps it longer.
    var notice = setTimeout(function () {
      if (Module.wobblyNotice) Module.wobblyNotice('Wobbly Ten is open in another tab. Close it to play here.');
    }, 1500);
    locks.request('wobbly-saved-game', function () {
      clearTimeout(notice);
      if (Module.wobblyNotice) Module.wobblyNotice('');
      readSavedGame();
      // Held for the page's life; the browser lets go when the tab closes or crashes.
      return new Promise(function () {});
    }).catch(function (error) {
      clearTimeout(notice);
      console.warn('wobbly: the saved game could not be locked to this tab: ' + error);
      readSavedGame();
    });
  }

  var syncing = false;
  var again = false;
  var queued = false;
  Module.wobblySyncs = 0;
  Module.wobblySyncData = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('wobbly: the game could not be saved to IndexedDB: ' + error);
      syncing = false;
      ++Module.wobblySyncs;
      if (again) {
        again = false;
        Module.wobblySyncData();
      }
    });
  };
  // Everything the game writes in one frame goes back in one transaction.
  function queueSync(path) {
    if (queued || !path || path.indexOf(folder + '/') !== 0) return;
    queued = true;
    setTimeout(function () {
      queued = false;
      Module.wobblySyncData();
    }, 0);
  }
  // Every way a file in the folder changes ends in one of these.
  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function (stream) {
    var result = close.apply(this, arguments);
    queueSync(stream && stream.path);
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    queueSync(to);
    return result;
  };
  FS.unlink = function (path) {
    var result = unlink.apply(this, arguments);
    queueSync(path);
    return result;
  };
  // Resolves once everything written so far is in IndexedDB (for the page's tests).
  Module.wobblyDataSaved = function () {
    return new Promise(function (resolve) {
      (function wait() {
        if (!syncing && !queued) resolve(Module.wobblySyncs);
        else setTimeout(wait, 10);
      })();
    });
  };
});
