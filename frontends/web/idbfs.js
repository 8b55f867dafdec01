// Mends Emscripten 3.1.6's IndexedDB file system where it loses the outcome of a sync.
// Its transactions have no abort handler: a write refused at commit (a full origin) aborts
// without an error event, so the sync never calls back and no later sync of the page ever
// starts. Its error handlers pass on `this.error`, which in its arrow functions is no error at
// all, so a refused request reads as success. Fixed upstream later; the installed package
// stays as it is, and these replace its IndexedDB half before the first sync. Local files are
// still read and written by its own functions.
function mendIndexedDbFileSystem() {
  function failure(error, what) {
    return error || new Error('IndexedDB refused to ' + what);
  }

  IDBFS.getDB = function (name, callback) {
    var cached = IDBFS.dbs[name];
    if (cached) return callback(null, cached);
    var request;
    try {
      request = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
    } catch (e) {
      return callback(e);
    }
    if (!request) return callback(new Error('IndexedDB could not be opened'));
    request.onupgradeneeded = function (event) {
      var db = event.target.result;
      var transaction = event.target.transaction;
      var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? transaction.objectStore(IDBFS.DB_STORE_NAME)
        : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      var db = request.result;
      // A connection the browser closed (storage cleared, a newer version elsewhere) is opened
      // afresh by the next sync instead of failing every sync after it.
      function forget() {
        if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
      }
      db.onclose = forget;
      db.onversionchange = function () {
        forget();
        db.close();
      };
      IDBFS.dbs[name] = db;
      callback(null, db);
    };
    request.onerror = function (event) {
      event.preventDefault();
      callback(failure(request.error, 'open the saved game'));
    };
  };

  IDBFS.getRemoteSet = function (mount, callback) {
    IDBFS.getDB(mount.mountpoint, function (error, db) {
      if (error) return callback(error);
      var finished = false;
      function finish(e, set) {
        if (finished) return;
        finished = true;
        callback(e, set);
      }
      var entries = {};
      var transaction, cursor;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        cursor = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp').openKeyCursor();
      } catch (e) {
        delete IDBFS.dbs[mount.mountpoint];
        return finish(e);
      }
      transaction.onabort = function () {
        finish(failure(transaction.error, 'list the saved files'));
      };
      cursor.onsuccess = function (event) {
        var at = event.target.result;
        if (!at) return finish(null, { type: 'remote', db: db, entries: entries });
        entries[at.primaryKey] = { timestamp: at.key };
        at.continue();
      };
    });
  };

  IDBFS.reconcile = function (src, dst, callback) {
    var create = Object.keys(src.entries).filter(function (key) {
      var other = dst.entries[key];
      return !other || src.entries[key].timestamp.getTime() !== other.timestamp.getTime();
    });
    var remove = Object.keys(dst.entries).filter(function (key) {
      return !src.entries[key];
    });
    if (!create.length && !remove.length) return callback(null);

    var finished = false;
    function finish(error) {
      if (finished) return;
      finished = true;
      callback(error);
    }
    var db = src.type === 'remote' ? src.db : dst.db;
    var transaction, store;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    } catch (e) {
      delete IDBFS.dbs[db.name];
      return finish(e);
    }
    // All or nothing: the first refused step aborts the whole transaction, so IndexedDB keeps
    // the last whole save instead of a mix of two.
    var refused = null;
    function step(error) {
      if (!error || refused) return;
      refused = error;
      try {
        transaction.abort();
      } catch (e) {
        finish(refused);
      }
    }
    transaction.onabort = function () {
      finish(refused || failure(transaction.error, 'keep the saved game'));
    };
    transaction.oncomplete = function () {
      finish(null);
    };
    // Directories before the files in them; files deleted before their directories.
    create.sort().forEach(function (path) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, function (error, entry) {
          if (error) return step(error);
          IDBFS.storeLocalEntry(path, entry, step);
        });
      } else {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) return step(error);
          IDBFS.storeRemoteEntry(store, path, entry, step);
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, step);
      else IDBFS.removeRemoteEntry(store, path, step);
    });
  };

  // Each request's own error, passed on; the transaction's abort then reports the sync.
  function request(make, what, callback) {
    var pending;
    try {
      pending = make();
    } catch (e) {
      return callback(e);
    }
    pending.onsuccess = function () {
      callback(null, pending.result);
    };
    pending.onerror = function (event) {
      event.preventDefault();
      callback(failure(pending.error, what));
    };
  }
  IDBFS.loadRemoteEntry = function (store, path, callback) {
    request(function () { return store.get(path); }, 'read ' + path, callback);
  };
  IDBFS.storeRemoteEntry = function (store, path, entry, callback) {
    request(function () { return store.put(entry, path); }, 'write ' + path, callback);
  };
  IDBFS.removeRemoteEntry = function (store, path, callback) {
    request(function () { return store.delete(path); }, 'delete ' + path, callback);
  };
}
