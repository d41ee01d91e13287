// The page's side of the game, inside the game's script: the save folder on the browser's
// IndexedDB, read in before the game starts and copied back after each frame that saved; and
// the ringfight_* questions (WebProbe) as plain functions on Module.ringfight.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/save';
  // Nothing is written back unless the stored save was read first: a failed read followed by a
  // copy of a fresh save would replace the player's progress.
  var readable = false;
  var copying = false;
  var again = false;
  Module['ringfightSaveCopies'] = 0;

  function copy() {
    copying = true;
    Module['ringfightSaveCopies']++;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('Ring Fight: the save could not be written to the browser storage', err);
      if (again) {
        again = false;
        copy();
      } else if (Module['onSaveCopied']) {
        Module['onSaveCopied']();
      }
    });
  }
  // One copy at a time; the frames that save while it runs are all taken by the next one.
  Module['ringfightFlush'] = function () {
    if (!readable) return;
    if (copying) again = true;
    else copy();
  };
  Module['ringfightSaveIdle'] = function () { return !copying && !again; };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('ringfight-save');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('Ring Fight: the saved game could not be read; this visit will not be saved', err);
      if (Module['onSaveUnavailable']) Module['onSaveUnavailable'](String(err));
    } else {
      readable = true;
    }
    removeRunDependency('ringfight-save');
  });
  // Ask the browser not to clear the save when it runs short of space.
  if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { Module['ringfightPersisted'] = granted; },
                                     function () { Module['ringfightPersisted'] = false; });
  }
});

Module['ringfight'] = {
  scene: function () { return Module['_ringfight_scene'](); },
  // An object by path or name: {found, shown, x, y, w, h (canvas backing-store pixels), text}.
  object: function (name) {
    return JSON.parse(UTF8ToString(Module['ccall']('ringfight_object', 'number', ['string'], [name])));
  },
  saveInt: function (key) { return Module['ccall']('ringfight_save_int', 'number', ['string'], [key]); },
  stats: function () { return JSON.parse(UTF8ToString(Module['_ringfight_stats']())); },
  resetStats: function () { Module['_ringfight_reset_stats'](); },
};
