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
  wobbly_page_copy_text: function (text) {
    var value = UTF8ToString(text);
    // The older way, for browsers without the clipboard API or that refuse it here.
    function copyByCommand() {
      try {
        var area = document.createElement('textarea');
        area.value = value;
        area.setAttribute('readonly', '');
        area.style.position = 'fixed';
        area.style.opacity = '0';
        document.body.appendChild(area);
        area.select();
        document.execCommand('copy');
        document.body.removeChild(area);
      } catch (e) {
        // The line also shows on the result screen; a refused copy loses nothing.
      }
    }
    try {
      if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
        navigator.clipboard.writeText(value).catch(copyByCommand);
        return;
      }
    } catch (e) {}
    copyByCommand();
  },
  wobbly_page_sync_data: function () {
    if (Module.wobblySyncData) Module.wobblySyncData();
  },
  wobbly_page_first_frame: function () {
    if (Module.wobblyFirstFrame) Module.wobblyFirstFrame();
  },
});
