// Runs before the player starts: fetches the code, the content file and the typewriter face
// (the page's error line says which did not come), brings the saved settings back from the
// browser's storage, and starts the sound on the first click or key, as browsers require.
// window.varnholt and its error line come from the page itself (web/shell.html).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
Module.onAbort = function (what) {
  var page = window.varnholt;
  page.fail('Varnholt stopped' + (page.firstFrameMs ? '' : ' while starting') + ': ' + what + '.');
};

function loadFailure(url, e) {
  return 'Varnholt cannot start: ' + url + ' could not be loaded (' + e.message + ').';
}

function fetchOk(url) {
  return fetch(url).then(function (response) {
    if (!response.ok)
      throw new Error((response.status + ' ' + response.statusText).trim());
    return response;
  });
}

// The code, compiled while it downloads where the server names its type.
Module.instantiateWasm = function (imports, receive) {
  var url = 'varnholt.wasm';
  fetchOk(url).then(function (response) {
    var typed = (response.headers.get('Content-Type') || '').indexOf('application/wasm') === 0;
    if (typed && WebAssembly.instantiateStreaming)
      return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    });
  }, function (e) {
    window.varnholt.fail(loadFailure(url, e));
    return new Promise(function () {});
  }).then(function (result) {
    receive(result.instance, result.module);
  }, function (e) {
    window.varnholt.fail('Varnholt cannot start: ' + url + ' could not be started (' + e + ').');
  });
  return {};
};
Module.preRun = (Module.preRun || []).concat([function () {
  function fetchInto(url, path, what) {
    addRunDependency(what);
    fetchOk(url).then(function (response) {
      return response.arrayBuffer();
    }).then(function (buffer) {
      var folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, new Uint8Array(buffer));
    }).catch(function (e) {
      // Without the content nothing can run; a missing face only changes how the
      // debugger's text looks.
      if (what === 'content') window.varnholt.fail(loadFailure(url, e));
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
  // A link to another record in this same page (only its "#" part differs) loads it afresh.
  window.addEventListener('hashchange', function () { location.reload(); });

  // The line about the address's record goes at the first click or key; the record's link
  // stays until closed.
  function hideNotice() { document.getElementById('notice').hidden = true; }
  window.addEventListener('pointerdown', hideNotice, true);
  window.addEventListener('keydown', hideNotice, true);
  var field = document.getElementById('link-text');
  var copy = document.getElementById('link-copy');
  field.addEventListener('focus', function () { field.select(); });
  copy.addEventListener('click', function () {
    field.select();
    var copied = navigator.clipboard && window.isSecureContext
        ? navigator.clipboard.writeText(field.value)
        : Promise.resolve(document.execCommand('copy'));
    copied.then(function () { copy.textContent = 'Copied'; },
                function () { copy.textContent = 'Select and copy'; });
  });
  document.getElementById('link-close').addEventListener('click', function () {
    document.getElementById('link').hidden = true;
  });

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
