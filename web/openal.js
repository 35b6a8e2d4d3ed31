// Emscripten 3.1.6's OpenAL starts and stops a list of sources by handing their numbers, not
// the sources themselves, to its state change, which then fails on the first sound. The
// runtime starts and stops a sound's left and right sources together, so these two take the
// sources by their numbers first and then behave as OpenAL describes.
mergeInto(LibraryManager.library, {
  $varnholtSourceStates__deps: ['$AL'],
  $varnholtSourceStates: function (count, pSourceIds, state) {
    var ctx = AL.currentCtx;
    if (!ctx) return;
    if (!pSourceIds) {
      ctx.err = 0xA003 /* AL_INVALID_VALUE */;
      return;
    }
    var sources = [];
    for (var i = 0; i < count; ++i) {
      var src = ctx.sources[HEAP32[(pSourceIds >> 2) + i]];
      if (!src) {
        ctx.err = 0xA001 /* AL_INVALID_NAME */;
        return;
      }
      sources.push(src);
    }
    for (var j = 0; j < sources.length; ++j) AL.setSourceState(sources[j], state);
  },
  alSourcePlayv__deps: ['$varnholtSourceStates'],
  alSourcePlayv__sig: 'vii',
  alSourcePlayv: function (count, pSourceIds) {
    varnholtSourceStates(count, pSourceIds, 0x1012 /* AL_PLAYING */);
  },
  alSourceStopv__deps: ['$varnholtSourceStates'],
  alSourceStopv__sig: 'vii',
  alSourceStopv: function (count, pSourceIds) {
    varnholtSourceStates(count, pSourceIds, 0x1014 /* AL_STOPPED */);
  },
});
