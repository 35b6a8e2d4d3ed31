// The page's side of web/Page.cpp for files: the browser's file picker, whose pick comes
// into the page's file system, and downloads, which take a file out of it.
mergeInto(LibraryManager.library, {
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
});
