// The page's side of web/Page.cpp for the saved settings: the page's file system folder
// /settings written through to the browser's storage.
mergeInto(LibraryManager.library, {
  varnholt_persist: function () {
    var page = window.varnholt;
    if (page.persisting || !page.storageReady) return;
    page.persisting = true;
    FS.syncfs(false, function () { page.persisting = false; });
  },
});
