// The page's side of the game, inside the game's script:
// - the game's files, from the data the page downloaded (web/index.html), written into the
//   in-memory file system before main runs, and the second download's files once it is in;
// - the save: read from the browser's IndexedDB before main runs, copied back after each frame
//   that saved, and when the page is hidden or left. A copy is one IndexedDB transaction that
//   puts the new copy, points the save at it and deletes the old one: a browser killed at any
//   moment keeps the previous copy or the new one, whole. A copy that fails is tried again, and
//   the game's notice banner says progress is not kept, and why, until one goes through;
// - sound that stops while the page is hidden, frozen or left, and comes back when it is shown;
// - the ringfight_* questions (WebProbe) as plain functions on Module.ringfight.

Module['preRun'] = Module['preRun'] || [];

// The game's files: [path, offset, size] into the data.
Module['preRun'].push(function () {
  addRunDependency('ringfight-data');
  Module['gameData'].then(function (buffer) {
    var files = Module['gameFiles'];
    for (var i = 0; i < files.length; ++i) {
      var path = files[i][0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, files[i][1], files[i][2]), { canOwn: true });
    }
    removeRunDependency('ringfight-data');
  }, function (err) {
    if (Module['onGameError']) Module['onGameError']('the game could not be downloaded (' + err + ')');
  });
});

// The second download (the opening clip, the music, the fight's sounds), after the first frame:
// written where the game looks for them, then the game is told they are here. Null: they will
// not come (the game then takes them for unreadable files and goes on without them).
Module['ringfightLaterArrived'] = function (buffer) {
  var files = Module['gameLaterFiles'] || [];
  if (buffer) {
    for (var i = 0; i < files.length; ++i) {
      var path = files[i][0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, files[i][1], files[i][2]), { canOwn: true });
    }
  }
  Module['ccall']('ringfight_files_arrived', null, [], []);
};

Module['preRun'].push(function () {
  var FOLDER = '/save', FILE = '/save/save.sqlite3';
  var DB = 'ringfight', STORE = 'save';
  // The kinds WebSave::Problem knows.
  var OK = 0, FULL = 1, REFUSED = 2, NO_STORAGE = 3, UNREADABLE = 4;
  var db = null;
  // Nothing is written back unless the stored save was read first: a failed read followed by a
  // copy of a fresh save would replace the player's progress.
  var readable = false;
  var copying = false, again = false, changed = false;
  var failures = 0, retryTimer = null;
  var attached = false, problem = [OK, ''];
  Module['ringfightSaveCopies'] = 0;
  Module['ringfightSaveFailures'] = 0;

  function report(kind, detail) {
    problem = [kind, detail || ''];
    Module['ringfightSaveProblem'] = kind;
    if (attached) Module['ccall']('ringfight_save_problem', null, ['number', 'string'], problem);
  }
  // WebSave is made in main: it hears what happened before then.
  Module['ringfightOnSaveAttached'] = function () {
    attached = true;
    report(problem[0], problem[1]);
  };

  function openDb() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DB, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () {
        var opened = request.result;
        // The browser may close it (storage cleared): the next copy opens it again.
        opened.onclose = function () { if (db === opened) db = null; };
        opened.onversionchange = function () { opened.close(); if (db === opened) db = null; };
        resolve(opened);
      };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('blocked')); };
    });
  }
  function requestDone(request) {
    return new Promise(function (resolve, reject) {
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }
  // The copy the save points at; null when there is none yet.
  function readCopy(opened) {
    var tx = opened.transaction(STORE, 'readonly');
    var store = tx.objectStore(STORE);
    return requestDone(store.get('current')).then(function (current) {
      if (!current) return null;
      return requestDone(store.get('copy-' + current.copy)).then(function (bytes) {
        if (!bytes) throw new Error('the save points at copy ' + current.copy + ', which is not there');
        return bytes;
      });
    });
  }
  // The save as earlier builds kept it (emscripten's IDBFS, a database named after the folder).
  function readEarlierSave() {
    var known = indexedDB.databases ? indexedDB.databases() : Promise.resolve(null);
    return known.then(function (list) {
      if (list && !list.some(function (d) { return d.name === FOLDER; })) return null;
      return new Promise(function (resolve) {
        var request = indexedDB.open(FOLDER);
        request.onerror = function () { resolve(null); };
        request.onsuccess = function () {
          var old = request.result;
          if (!old.objectStoreNames.contains('FILE_DATA')) { old.close(); resolve(null); return; }
          var get = old.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(FILE);
          get.onsuccess = function () { old.close(); resolve(get.result && get.result.contents ? get.result.contents : null); };
          get.onerror = function () { old.close(); resolve(null); };
        };
      });
    }).catch(function () { return null; });
  }

  function finish(err) {
    copying = false;
    if (err) {
      failures++;
      Module['ringfightSaveFailures']++;
      changed = true;
      var name = (err && err.name) || String(err);
      console.warn('Ring Fight: the save could not be copied to the browser storage (' + name + '); trying again');
      report(name === 'QuotaExceededError' ? FULL : REFUSED, name);
      if (!retryTimer) {
        retryTimer = setTimeout(function () { retryTimer = null; flush(); }, Math.min(30000, 500 * Math.pow(2, Math.min(failures, 6))));
      }
      again = false;
      return;
    }
    if (failures) report(OK, '');
    failures = 0;
    if (again) {
      again = false;
      copy();
    } else if (Module['onSaveCopied']) {
      Module['onSaveCopied']();
    }
  }
  function copy() {
    copying = true;
    changed = false;
    Module['ringfightSaveCopies']++;
    var bytes = null;
    try {
      bytes = FS.readFile(FILE);  // a whole frame's save: the copy runs between frames
    } catch (e) {
      finish(null);  // nothing saved yet
      return;
    }
    var start = db ? Promise.resolve(db) : openDb().then(function (opened) { db = opened; return opened; });
    start.then(function (opened) {
      var tx = opened.transaction(STORE, 'readwrite');
      var store = tx.objectStore(STORE);
      var refused = null;
      var get = store.get('current');
      get.onsuccess = function () {
        var last = get.result ? get.result.copy : 0;
        try {
          store.put(bytes, 'copy-' + (last + 1));
          store.put({ copy: last + 1, bytes: bytes.length }, 'current');
          if (last) store.delete('copy-' + last);
        } catch (e) {
          refused = e;  // none of it is kept: the pointer stays on the old copy
          tx.abort();
        }
      };
      tx.oncomplete = function () { finish(null); };
      tx.onabort = function () { finish(refused || tx.error || new Error('AbortError')); };
    }).catch(function (err) { finish(err); });
  }
  function flush() {
    if (!readable) return;
    if (retryTimer) { clearTimeout(retryTimer); retryTimer = null; }
    if (copying) again = true;
    else copy();
  }
  // One copy at a time; the frames that save while it runs are all taken by the next one.
  Module['ringfightFlush'] = function () {
    changed = true;
    flush();
  };
  Module['ringfightSaveIdle'] = function () { return !copying && !again; };
  // Hidden or left, the page may be killed without another word: what is not copied yet goes now.
  function leaving() { if (changed || copying || failures) flush(); }
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') leaving(); });
  window.addEventListener('pagehide', leaving);
  document.addEventListener('freeze', leaving);

  FS.mkdir(FOLDER);
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    console.warn('Ring Fight: this browser has no IndexedDB; the game plays from memory');
    report(NO_STORAGE, '');
    return;
  }
  addRunDependency('ringfight-save');
  var opening;
  try {
    opening = openDb();
  } catch (e) {
    opening = Promise.reject(e);
  }
  opening.then(function (opened) {
    db = opened;
    return readCopy(opened).then(function (bytes) {
      return bytes || readEarlierSave().then(function (earlier) {
        if (earlier) changed = true;  // copied into the new form by the first copy
        return earlier;
      });
    }).then(function (bytes) {
      if (bytes) FS.writeFile(FILE, bytes);
      readable = true;
    }, function (err) {
      console.error('Ring Fight: the saved game could not be read; this visit will not be saved', err);
      report(UNREADABLE, String(err));
    });
  }, function (err) {
    console.warn('Ring Fight: the browser storage cannot be opened (' + err + '); the game plays from memory');
    report(NO_STORAGE, String(err && err.name || err));
  }).then(function () {
    removeRunDependency('ringfight-save');
  });
  // Ask the browser not to clear the save when it runs short of space.
  if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { Module['ringfightPersisted'] = granted; },
                                     function () { Module['ringfightPersisted'] = false; });
  }
});

// Sound obeys the page: the audio context (SDL's, made at the first tap) is suspended while the
// page is hidden, frozen or left, and resumed when it is shown again, at the next tap if the
// browser wants one.
(function () {
  var heldByPage = false;
  // What the page did to the sound, and why (the browser test reads it).
  var log = Module['ringfightSoundLog'] = [];
  function context() { return Module['SDL2'] && Module['SDL2'].audioContext; }
  function hold(event) {
    var c = context();
    log.push(['hold', event && event.type, c ? c.state : 'none']);
    if (!c || c.state === 'closed') return;
    heldByPage = true;
    c.suspend();
  }
  function atTap() {
    var c = context();
    if (c && !heldByPage && c.state === 'suspended') c.resume();
    if (!c || c.state === 'running') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (e) { document.removeEventListener(e, atTap, true); });
    }
  }
  function release(event) {
    var c = context();
    log.push(['release', event && event.type, c ? c.state : 'none']);
    if (!c || !heldByPage || document.visibilityState === 'hidden') return;
    heldByPage = false;
    c.resume().then(function () {}, function () {});
    // A browser that asks for a tap first gets it: the next one resumes the sound.
    ['pointerdown', 'touchend', 'keydown'].forEach(function (e) { document.addEventListener(e, atTap, true); });
  }
  document.addEventListener('visibilitychange', function (event) {
    if (document.visibilityState === 'hidden') hold(event);
    else release(event);
  });
  window.addEventListener('pagehide', hold);
  window.addEventListener('pageshow', release);
  document.addEventListener('freeze', hold);
  document.addEventListener('resume', release);
  Module['ringfightSoundHeld'] = function () { return heldByPage; };
})();

Module['ringfight'] = {
  scene: function () { return Module['_ringfight_scene'](); },
  // An object by path or name: {found, shown, x, y, w, h (canvas backing-store pixels), text}.
  object: function (name) {
    return JSON.parse(UTF8ToString(Module['ccall']('ringfight_object', 'number', ['string'], [name])));
  },
  saveInt: function (key) { return Module['ccall']('ringfight_save_int', 'number', ['string'], [key]); },
  setSaveInt: function (key, value) {
    Module['ccall']('ringfight_save_set_int', null, ['string', 'number'], [key, value]);
  },
  stats: function () { return JSON.parse(UTF8ToString(Module['_ringfight_stats']())); },
  resetStats: function () { Module['_ringfight_reset_stats'](); },
};
