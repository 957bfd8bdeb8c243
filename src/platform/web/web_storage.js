// Storage that survives a reload. The game keeps its settings and save file as files in its
// data folder ($XDG_DATA_HOME/cubrescue); in the browser that folder lives on an IndexedDB-
// backed file system, read in before main() starts and written back after each frame in which
// a file there was written, renamed or removed (the game flushes by writing a file, so its
// flush points are the write-back points). Module.cubrescueStorage.idle() resolves when
// everything written so far is in IndexedDB.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/userdata';
  ENV['XDG_DATA_HOME'] = root;
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);

  var dirty = false, syncing = false, waiters = [];
  function settle() { waiters.splice(0).forEach(function (resolve) { resolve(); }); }
  function flush() {
    if (syncing) return;  // the running write-back looks at `dirty` again when it ends
    if (!dirty) { settle(); return; }
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('Cub Rescue: progress could not be stored in the browser (' + err + ')');
      if (dirty) flush(); else settle();
    });
  }
  function changed() {
    if (dirty) return;
    dirty = true;
    setTimeout(flush, 0);  // after the frame that wrote: one write-back for all its files
  }
  function inData(path) {
    return typeof path === 'string' && (path === root || path.indexOf(root + '/') === 0);
  }
  function watch(name, touches) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (touches.apply(null, arguments)) changed();
      return result;
    };
  }
  watch('close', function (stream) { return stream && inData(stream.path) && (stream.flags & 3) !== 0; });
  watch('rename', function (from, to) { return inData(from) || inData(to); });
  watch('unlink', inData);
  watch('rmdir', inData);

  Module['cubrescueStorage'] = {
    // Starts the write-back at once (the page is being hidden or unloaded).
    flushNow: flush,
    idle: function () {
      return new Promise(function (resolve) {
        if (!dirty && !syncing) resolve(); else waiters.push(resolve);
      });
    }
  };

  addRunDependency('cubrescue-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Cub Rescue: stored progress could not be read (' + err + '); starting fresh');
    removeRunDependency('cubrescue-storage');
  });
});
