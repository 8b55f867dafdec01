// The page's side of the program: calls the C++ side makes into the browser.
mergeInto(LibraryManager.library, {
  wobbly_page_safe_insets: function (out) {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; ++i) {
      var value = style ? parseFloat(style[sides[i]]) : 0;
      HEAPF64[(out >> 3) + i] = isFinite(value) ? value : 0;
    }
  },
  wobbly_page_prefers_reduced_motion: function () {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
  wobbly_page_prefers_more_contrast: function () {
    return typeof matchMedia === 'function' && matchMedia('(prefers-contrast: more)').matches ? 1 : 0;
  },
  // The browser's languages, most wanted first, one a line, as UTF-8 into out (size bytes).
  wobbly_page_languages: function (out, size) {
    var nav = typeof navigator === 'undefined' ? {} : navigator;
    var list = nav.languages && nav.languages.length ? Array.prototype.slice.call(nav.languages) : [nav.language || ''];
    stringToUTF8(list.join('\n'), out, size);
  },
  wobbly_page_vibrate: function (pulse) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    var patterns = [[12], [25], [20, 60, 40]];
    try {
      navigator.vibrate(patterns[pulse] || patterns[0]);
    } catch (e) {
      // A browser may refuse before the first gesture; haptics are only a nicety.
    }
  },
  wobbly_page_notice: function (text) {
    if (Module.wobblyNotice) Module.wobblyNotice(UTF8ToString(text));
  },
  wobbly_page_accessibility: function (json) {
    if (Module.wobblyAccessibility) Module.wobblyAccessibility(JSON.parse(UTF8ToString(json)));
  },
  // Whether the keyboard is on the page's accessibility tree, whose buttons take their keys
  // themselves.
  wobbly_page_key_in_tree: function () {
    var tree = document.getElementById('access');
    return tree && document.activeElement && tree.contains(document.activeElement) ? 1 : 0;
  },
  wobbly_page_copy_text: function (text) {
    var value = UTF8ToString(text);
    // The game stops saying "copied" when neither way took the text.
    function failed() {
      if (!Module.wobblyLeaving && Module._wobbly_copy_failed) Module._wobbly_copy_failed();
    }
    // The older way, for browsers without the clipboard API or that refuse it here.
    function copyByCommand() {
      var copied = false;
      try {
        var area = document.createElement('textarea');
        area.value = value;
        area.setAttribute('readonly', '');
        area.style.position = 'fixed';
        area.style.opacity = '0';
        document.body.appendChild(area);
        area.select();
        copied = document.execCommand('copy') === true;
        document.body.removeChild(area);
      } catch (e) {
        copied = false;
      }
      if (!copied) failed();
    }
    try {
      if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
        navigator.clipboard.writeText(value).catch(copyByCommand);
        return;
      }
    } catch (e) {}
    copyByCommand();
  },
  wobbly_page_paste_text: function (out, size) {
    var text = null;
    try {
      text = window.prompt('Paste the transfer code from your other device:', '');
    } catch (e) {
      // A page in a frame may not ask; the game then says the code is empty.
    }
    if (!text) return 0;
    return stringToUTF8(text, out, size);
  },
  // 1 when the browser's share sheet took the text (with the page's address as the link), 0
  // when it has none, so that the game copies the text instead.
  wobbly_page_share: function (text) {
    if (typeof navigator === 'undefined' || typeof navigator.share !== 'function') return 0;
    var value = UTF8ToString(text);
    var url = location.origin + location.pathname + location.search;
    try {
      navigator.share({ text: value, url: url }).catch(function () {
        // The player closed the sheet, or the browser refused it: nothing is lost, but the game
        // must stop saying it was shared.
        if (!Module.wobblyLeaving && Module._wobbly_share_failed) Module._wobbly_share_failed();
      });
      return 1;
    } catch (e) {
      return 0;
    }
  },
  wobbly_page_sync_data: function () {
    if (Module.wobblySyncData) Module.wobblySyncData();
  },
  wobbly_page_mark: function (name) {
    if (typeof performance !== 'undefined' && typeof performance.mark === 'function') performance.mark('wobbly:' + UTF8ToString(name));
  },
  wobbly_page_first_frame: function () {
    if (Module.wobblyFirstFrame) Module.wobblyFirstFrame();
  },
  wobbly_page_fetch_font__deps: ['$FS'],
  wobbly_page_fetch_font: function (assetsDir, pathPtr) {
    var name = UTF8ToString(pathPtr);
    var path = UTF8ToString(assetsDir) + '/' + name;
    // One that cannot be had leaves the language's letters as '?' until the next visit.
    fetch(name)
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        var dir = path.slice(0, path.lastIndexOf('/'));
        if (!FS.analyzePath(dir).exists) FS.mkdirTree(dir);
        FS.writeFile(path, new Uint8Array(bytes));
        // Kept for offline visits, though the worker may not have had this page in hand yet.
        if (navigator.serviceWorker) {
          navigator.serviceWorker.ready.then(function (registration) {
            if (registration.active) registration.active.postMessage({ keep: name });
          });
        }
      })
      .catch(function (error) { console.warn('wobbly: ' + name + ' could not be fetched: ' + error); })
      .then(function () {
        if (!Module.wobblyLeaving) Module._wobbly_font_arrived();
        if (Module.wobblyFontArrived) Module.wobblyFontArrived(name);
      });
  },
  wobbly_page_fetch_assets__deps: ['$FS'],
  wobbly_page_fetch_assets: function (assetsDir, paths) {
    var folder = UTF8ToString(assetsDir);
    var names = UTF8ToString(paths).split('\n').filter(function (name) { return name; });
    function put(name, bytes) {
      var path = folder + '/' + name;
      var parts = path.split('/');
      for (var i = 2; i < parts.length; ++i) {
        var dir = parts.slice(0, i).join('/');
        if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
      }
      FS.writeFile(path, new Uint8Array(bytes));
    }
    function bytesOf(url) {
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      });
    }
    // Clips that share their headers come in one pack; each file is its header pages and its
    // own audio pages, put back together here.
    var packs = {};
    try {
      packs = JSON.parse(FS.readFile(folder + '/sounds/packs.json', { encoding: 'utf8' }));
    } catch (e) {
      // A build without packs fetches every file by itself.
    }
    var byPack = {};
    var single = names.filter(function (name) {
      var entry = packs[name];
      if (!entry) return true;
      (byPack[entry.pack] = byPack[entry.pack] || []).push(name);
      return false;
    });
    function unpack(pack, bytes) {
      byPack[pack].forEach(function (name) {
        var header = packs[name].header, audio = packs[name].audio;
        var file = new Uint8Array(header[1] + audio[1]);
        file.set(new Uint8Array(bytes, header[0], header[1]), 0);
        file.set(new Uint8Array(bytes, audio[0], audio[1]), header[1]);
        put(name, file);
      });
    }
    // One that cannot be had leaves its effects silent; the program names them when it loads.
    var all = single.map(function (name) {
      return bytesOf(name)
        .then(function (bytes) { put(name, bytes); })
        .catch(function (error) { console.warn('wobbly: ' + name + ' could not be fetched: ' + error); });
    }).concat(Object.keys(byPack).map(function (pack) {
      return bytesOf(pack)
        .then(function (bytes) { unpack(pack, bytes); })
        .catch(function (error) { console.warn('wobbly: ' + pack + ' could not be fetched or unpacked: ' + error); });
    }));
    function arrived() {
      Module._wobbly_sounds_arrived();
      if (Module.wobblySoundsArrived) Module.wobblySoundsArrived();
    }
    // A page on its way out (pagehide) calls nothing more in the program: the browser may be
    // tearing it down. Should the page come back from the back-forward cache, they arrive then.
    Promise.all(all).then(function () {
      if (!Module.wobblyLeaving) arrived();
      else window.addEventListener('pageshow', arrived, { once: true });
    });
  },
});
