// The data folder of the browser build lives in the browser's IndexedDB: it is read in before the game
// starts, and written back when the game says a file changed (after each save's rename) and when the page
// hides. Writes back never overlap: one asked for during another runs when that one ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('playset-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('playset: the kept play cannot be read: ' + err);
    removeRunDependency('playset-data');
  });
});

(function () {
  var writing = false;
  var again = false;
  Module.playsetSyncData = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('playset: the play could not be kept: ' + err);
      if (Module.onPlaysetDataKept) Module.onPlaysetDataKept(!err);
      if (again) {
        again = false;
        Module.playsetSyncData();
      }
    });
  };

  // Called once the game runs, so that SDL's listeners, added as its window opened, hear the hiding first.
  Module.playsetWatchHiding = function () {
    var keep = function () { Module._playset_page_hidden(); };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') keep();
    });
    window.addEventListener('pagehide', keep);
  };
})();
