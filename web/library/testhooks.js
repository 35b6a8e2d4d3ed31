// The page's side of web/Page.cpp for what a test reads on window.varnholt: the log, the
// deterministic mode's frames, timings, sound levels and its end.
mergeInto(LibraryManager.library, {
  // keep > 0 keeps only that many of the latest lines, so a page open for days holds no more.
  varnholt_report_log: function (line, keep) {
    var log = window.varnholt.log;
    log.push(UTF8ToString(line));
    if (keep > 0 && log.length > keep) log.splice(0, log.length - keep);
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
