// The page's side of web/Page.cpp: the window's size, the stage canvas, the cursor, the
// error and notice lines, the record's link and the address's parameters and "#" part.
mergeInto(LibraryManager.library, {
  varnholt_viewport_width: function () {
    return Math.round(window.innerWidth * (window.devicePixelRatio || 1));
  },
  varnholt_viewport_height: function () {
    return Math.round(window.innerHeight * (window.devicePixelRatio || 1));
  },
  varnholt_device_pixel_ratio: function () {
    return window.devicePixelRatio || 1;
  },
  varnholt_present: function (ptr, width, height, x, y) {
    var canvas = document.getElementById('stage');
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // One canvas pixel to one device pixel: the browser adds no filtering of its own.
    var ratio = window.devicePixelRatio || 1;
    var style = canvas.style;
    var left = x / ratio + 'px', top = y / ratio + 'px';
    var w = width / ratio + 'px', h = height / ratio + 'px';
    if (style.left !== left) style.left = left;
    if (style.top !== top) style.top = top;
    if (style.width !== w) style.width = w;
    if (style.height !== h) style.height = h;
    // No pixels: the frame shows the same picture as the canvas holds.
    if (ptr) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4);
      canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    }
    // What a test waits for: the first frame's moment and a count of the frames shown.
    if (!window.varnholt.firstFrameMs) window.varnholt.firstFrameMs = performance.now();
    ++window.varnholt.presented;
  },
  varnholt_set_cursor: function (cursor) {
    var name = ['default', 'pointer', 'none'][cursor] || 'default';
    var canvas = document.getElementById('stage');
    if (canvas.style.cursor !== name) canvas.style.cursor = name;
  },
  // The line stands alone on the page, in place of the stage (web/shell.html).
  varnholt_show_error: function (line) {
    window.varnholt.fail(UTF8ToString(line));
  },
  // A line over the running game, until the first click or key.
  varnholt_show_notice: function (line) {
    var el = document.getElementById('notice');
    el.textContent = UTF8ToString(line);
    el.hidden = false;
    window.varnholt.notice = el.textContent;
  },
  // This page's address with the given "#" part, in the field that offers it for copying.
  varnholt_show_link: function (fragment) {
    var url = location.href.replace(/#.*$/, '') + '#' + UTF8ToString(fragment);
    document.getElementById('link-text').value = url;
    document.getElementById('link-copy').textContent = 'Copy';
    document.getElementById('link').hidden = false;
    window.varnholt.link = url;
  },
  varnholt_fragment: function () {
    var value = location.hash.replace(/^#/, '');
    // Some mail and chat programs escape what they pass on.
    try { value = decodeURIComponent(value); } catch (e) {}
    var size = lengthBytesUTF8(value) + 1, p = _malloc(size);
    stringToUTF8(value, p, size);
    return p;
  },
  varnholt_param: function (name) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1, p = _malloc(size);
    stringToUTF8(value, p, size);
    return p;
  },
});
