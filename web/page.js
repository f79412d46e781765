// The page around the game: the canvas fills the window and follows its size,
// a bar shows the download of the .wasm and the assets, the first tap asks
// for full screen, and the data folder (/data) lives in the browser's
// IndexedDB: read in before the game starts, written back after every write.
// Arguments for the game come from the address: ?args=--scenario%20FILE.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const args = params.has('args') ? params.get('args').split(' ').filter(Boolean) : ['--gles', '--data-dir', '/data'];
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const statusLine = document.getElementById('status');
  const notice = document.getElementById('notice');

  function tell(text) {
    notice.textContent = text;
    notice.style.display = text ? 'block' : 'none';
  }

  // One sync at a time; writes during a sync are taken by one more after it.
  // A failed sync leaves the files in the page's memory and is tried again
  // with the next write.
  let syncing = false, pending = false;
  function syncData() {
    if (syncing) { pending = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('cronehouse: the browser did not store the data folder: ' + err);
        tell('Your progress could not be stored by the browser; it is kept while this page is open.');
      } else {
        tell('');
      }
      if (pending) { pending = false; syncData(); }
    });
  }

  // Full screen on the first tap or click, where the browser allows it.
  function askFullScreen() {
    document.removeEventListener('pointerup', askFullScreen);
    const el = document.documentElement;
    if (el.requestFullscreen) el.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }
  document.addEventListener('pointerup', askFullScreen);

  window.Module = {
    canvas: canvas,
    arguments: args,
    syncData: syncData,
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('data folder');
      FS.syncfs(true, function (err) {
        if (err) {
          console.warn('cronehouse: the browser could not read the data folder: ' + err);
          tell('Your stored progress could not be read by the browser.');
        }
        Module.removeRunDependency('data folder');
      });
    }],
    onRuntimeInitialized: function () { loading.style.display = 'none'; },
    onExit: function (code) { console.log('cronehouse exited with ' + code); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      const m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (m) bar.style.width = (100 * m[1] / m[3]) + '%';
      if (text) statusLine.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading Crone House…';
    },
  };
})();
