// The page's side of web/Page.cpp: the stage canvas, the error and notice lines, the record's
// link, storage, downloads, the file picker, and what the deterministic mode exposes on
// window.varnholt for a test.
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
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    if (!window.varnholt.firstFrameMs) window.varnholt.firstFrameMs = performance.now();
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
  varnholt_download: function (path, name) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
      FS.unlink(UTF8ToString(path));
    } catch (e) {
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  },
  // The picker answers once, with the picked file copied into the page's file system or
  // with a cancel; web/WebFileDialogs ignores the answers of a picker a newer one replaced.
  varnholt_pick_file: function (request, accept) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = UTF8ToString(accept);
    input.hidden = true;
    // The element of a picker that never answered goes when a newer one comes.
    if (window.varnholt.picker) window.varnholt.picker.remove();
    window.varnholt.picker = input;
    var answered = false;
    function answer(path) {
      if (answered) return;
      answered = true;
      input.remove();
      if (path === null) {
        _varnholt_file_picked(request, 0);
        return;
      }
      var size = lengthBytesUTF8(path) + 1, p = _malloc(size);
      stringToUTF8(path, p, size);
      _varnholt_file_picked(request, p);
      _free(p);
    }
    input.addEventListener('cancel', function () { answer(null); });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) {
        answer(null);
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        var name = file.name.replace(/[\/\\]/g, '_');
        if (name === '' || name === '.' || name === '..') name = 'picked';
        try { FS.mkdir('/picked'); } catch (e) {}
        FS.writeFile('/picked/' + name, new Uint8Array(buffer));
        return '/picked/' + name;
      }).then(answer, function (e) {
        console.warn('cannot read the picked file: ' + e);
        answer(null);
      });
    });
    document.body.appendChild(input);
    input.click();
  },
  varnholt_persist: function () {
    var page = window.varnholt;
    if (page.persisting || !page.storageReady) return;
    page.persisting = true;
    FS.syncfs(false, function () { page.persisting = false; });
  },
  varnholt_param: function (name) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1, p = _malloc(size);
    stringToUTF8(value, p, size);
    return p;
  },
  varnholt_report_log: function (line) {
    window.varnholt.log.push(UTF8ToString(line));
  },
  varnholt_report_frame: function (frame, ptr, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    window.varnholt.frames[frame] = canvas.toDataURL('image/png');
  },
  varnholt_report_timing: function (contentMs, drawMs) {
    window.varnholt.timing.content.push(contentMs);
    window.varnholt.timing.draw.push(drawMs);
  },
  // The mix in windows of 441 frames (10 ms): the root mean square of each channel.
  varnholt_report_audio: function (ptr, frames) {
    var audio = window.varnholt.audio;
    var samples = new Int16Array(HEAPU8.buffer, ptr, frames * 2);
    for (var i = 0; i < frames; ++i) {
      audio.sumL += samples[2 * i] * samples[2 * i];
      audio.sumR += samples[2 * i + 1] * samples[2 * i + 1];
      if (++audio.count === 441) {
        audio.rms.push(Math.sqrt(audio.sumL / 441), Math.sqrt(audio.sumR / 441));
        audio.sumL = audio.sumR = audio.count = 0;
      }
    }
  },
  varnholt_report_replaying: function (replaying) {
    window.varnholt.replaying = !!replaying;
    if (replaying) window.varnholt.replays = (window.varnholt.replays || 0) + 1;
  },
  varnholt_report_done: function (error) {
    window.varnholt.runError = UTF8ToString(error);
    window.varnholt.done = true;
  },
});
