// Runs before the player starts: fetches the content file and the typewriter face into the
// page's file system, brings the saved settings back from the browser's storage, and starts
// the sound on the first click or key, as browsers require.
window.varnholt = {
  log: [], frames: {}, presented: 0, timing: {content: [], draw: []},
  audio: {rms: [], sumL: 0, sumR: 0, count: 0},
  done: false, error: '', startMs: performance.now(),
};

var Module = typeof Module !== 'undefined' ? Module : {};
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
Module.preRun = (Module.preRun || []).concat([function () {
  function fetchInto(url, path, what) {
    addRunDependency(what);
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (buffer) {
      var folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, new Uint8Array(buffer));
    }).catch(function (e) {
      // The player reports a missing content file in its own words; a missing face only
      // changes how the debugger's text looks.
      console.warn('cannot load ' + url + ': ' + e.message);
    }).finally(function () { removeRunDependency(what); });
  }
  fetchInto('VRNHT.swf', '/content/VRNHT.swf', 'content');
  fetchInto('DejaVuSansMono.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf', 'face');

  FS.mkdirTree('/settings');
  FS.mount(IDBFS, {}, '/settings');
  addRunDependency('settings');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saved settings unavailable: ' + err);
    window.varnholt.storageReady = !err;
    removeRunDependency('settings');
  });
}]);

(function () {
  // Emscripten's OpenAL plays through Web Audio contexts that start suspended until a
  // gesture; resume them on the first click, touch or key (and later ones, harmlessly).
  function resume() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && window.varnholt.storageReady && typeof FS !== 'undefined')
      FS.syncfs(false, function () {});
  });
})();
