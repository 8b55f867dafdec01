// Runs before the program: the data folder comes in from IndexedDB before main reads the
// player's record, and every file the game writes there goes back to IndexedDB. One tab at a
// time holds the saved game: a second tab waits for the first to close, or its older board
// would overwrite the first tab's progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  mark('prerun');
  mendIndexedDbFileSystem();
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('wobbly-data');
  function readSavedGame() {
    FS.syncfs(true, function (error) {
      if (error) {
        // Without stored data (private mode, storage refused) the game still plays, but
        // unsaved: a write now would replace the saved game it could not read.
        console.warn('wobbly: the saved game could not be read from IndexedDB: ' + error);
        storageNotice('Your saved game could not be read: this tab plays without saving');
      } else {
        // Only now: the read itself writes every file it brings in, and a save started in
        // the middle of it would delete from IndexedDB the files not yet read.
        watchWrites();
        askToKeepStorage();
      }
      mark('saved-game');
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

  // On the page's performance timeline, for measuring what the first frame waits for.
  function mark(name) {
    if (typeof performance !== 'undefined' && typeof performance.mark === 'function') performance.mark('wobbly:' + name);
  }

  function storageNotice(text) {
    if (Module.wobblyStorageNotice) Module.wobblyStorageNotice(text);
  }

  // One sync at a time; a save asked for meanwhile runs once the running one ends. A refused
  // save is said once and tried again with the next write and the next change of visibility,
  // until one goes through.
  var watching = false;
  var syncing = false;
  var again = false;
  var queued = false;
  var refused = null;
  Module.wobblySyncs = 0;
  Module.wobblySyncData = function () {
    if (!watching) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      ++Module.wobblySyncs;
      saved(error);
      if (again) {
        again = false;
        Module.wobblySyncData();
      }
    });
  };
  function saved(error) {
    if (!error) {
      if (refused) {
        refused = null;
        console.log('wobbly: the game is saved to IndexedDB again');
        storageNotice('');
      }
      return;
    }
    if (refused) return;
    refused = error;
    console.warn('wobbly: the game could not be saved to IndexedDB: ' + error);
    var full = error.name === 'QuotaExceededError' || error.code === 22;
    storageNotice(full
      ? 'Your browser\'s storage is full: progress is kept only until you close this tab'
      : 'Your progress could not be saved: it is kept only until you close this tab');
  }
  document.addEventListener('visibilitychange', function () {
    if (refused) Module.wobblySyncData();
  });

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
  function watchWrites() {
    watching = true;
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
  }

  // A browser may clear an origin's storage when space runs short unless the page asked to
  // keep it. Asked at the first touch: some browsers ask the player, and do so only then.
  function askToKeepStorage() {
    function ask() {
      window.removeEventListener('pointerdown', ask, true);
      try {
        var storage = navigator.storage;
        if (!storage || typeof storage.persist !== 'function') return;
        var kept = typeof storage.persisted === 'function' ? storage.persisted() : Promise.resolve(false);
        Promise.resolve(kept)
          .then(function (already) { return already || storage.persist(); })
          .catch(function () {
            // A refusal costs nothing but the browser's promise to keep the data.
          });
      } catch (e) {
        // The same where the browser has the call but throws on it.
      }
    }
    window.addEventListener('pointerdown', ask, true);
  }

  // Resolves once everything written so far has gone to IndexedDB or been refused (for the
  // page's tests); true when it went.
  Module.wobblyDataSaved = function () {
    return new Promise(function (resolve) {
      (function wait() {
        if (!syncing && !queued && !again) resolve(!refused);
        else setTimeout(wait, 10);
      })();
    });
  };
});
