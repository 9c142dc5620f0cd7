// The page around the game: the loading bar, the saves folder kept in the browser's IndexedDB, the flags
// from the address (?autoplay=1, ?scene=GameDinosaurs, ?seed=N, ?speed=X, ?newgame=1), and the app's
// offline worker.
"use strict";
(function () {
  const SAVE_ROOT = "/save";
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");
  const pause = document.getElementById("pause");
  // The button must not start a stick drag under it, nor keep the keyboard's focus from the game.
  pause.addEventListener("pointerdown", function (e) { e.stopPropagation(); });
  pause.addEventListener("touchstart", function (e) { e.stopPropagation(); }, { passive: true });
  pause.addEventListener("click", function () { Module._zoo_toggle_pause(); canvas.focus(); });

  function fail(text) {
    loading.classList.add("failed");
    loading.style.display = "";
    status.textContent = text;
  }

  // The address's flags, as the command line takes them.
  const query = new URLSearchParams(location.search);
  const args = [];
  if (query.get("autoplay") === "1") args.push("--autoplay");
  if (query.get("autoplay") === "novice") args.push("--autoplay", "novice");
  for (const name of ["scene", "seed", "speed"])
    if (query.has(name)) args.push("--" + name, query.get(name));
  if (query.get("newgame") === "1") args.push("--new-game");

  // Saves: the save folder lives in the page's file system (in memory) and is read from IndexedDB at start
  // (IDBFS). Each commit is handed on at once: at the end of the frame that made it, every file that
  // changed is written in one IndexedDB transaction, issued right there, so neither a busy main thread nor
  // leaving the page delays it. Written in IDBFS's own format, so the next start reads it back.
  const STORE = "FILE_DATA";
  let stored = new Map(); // path -> modification time last handed to IndexedDB
  let scheduled = false, waiting = [], retry = null;

  function listSaves() {
    const found = new Map();
    (function walk(dir) {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name;
        const st = FS.stat(path);
        found.set(path, st);
        if (FS.isDir(st.mode)) walk(path);
      }
    })(SAVE_ROOT);
    return found;
  }

  // `all`: the game has just written, so every file goes (a change within the same millisecond as the last
  // copy would not show in the modification time); otherwise only those whose time changed.
  function persist(done, all) {
    if (done) waiting.push(done);
    const db = IDBFS.dbs[SAVE_ROOT];
    if (!db) { // the start could not open the storage: nothing to write to
      for (const f of waiting.splice(0)) f();
      return;
    }
    const now = listSaves();
    const tx = db.transaction([STORE], "readwrite");
    const store = tx.objectStore(STORE);
    const written = [];
    for (const [path, st] of now) {
      const time = st.mtime.getTime();
      if (stored.get(path) === time && !(all && FS.isFile(st.mode))) continue;
      const entry = FS.isDir(st.mode) ? { timestamp: st.mtime, mode: st.mode }
                                      : { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) };
      store.put(entry, path);
      written.push([path, stored.get(path)]);
      stored.set(path, time);
    }
    for (const path of [...stored.keys()])
      if (!now.has(path)) {
        store.delete(path);
        written.push([path, stored.get(path)]);
        stored.delete(path);
      }
    const callers = waiting.splice(0);
    tx.oncomplete = function () { for (const f of callers) f(); };
    tx.onabort = function () {
      // Nothing of it was kept: those files count as unwritten, and the next try writes them again.
      console.warn("zoo: saving to the browser's storage failed; trying again", tx.error);
      for (const [path, time] of written) if (time === undefined) stored.delete(path); else stored.set(path, time);
      waiting.push(...callers);
      clearTimeout(retry);
      retry = setTimeout(function () { persist(null, true); }, 500);
    };
    if (tx.commit) tx.commit();
  }

  // Called by the game after a commit, from inside it: the files are written once the frame is over.
  function saved() {
    if (scheduled) return;
    scheduled = true;
    queueMicrotask(function () { scheduled = false; persist(null, true); });
  }

  // The saved game is held by one page of this site at a time: with the Web Locks API where the page has it
  // (a secure context: https or localhost), else by asking the other pages over a BroadcastChannel. A
  // second page says so and waits; it starts by itself once the first is closed.
  const LOCK = "zoo-keeper-save";
  const BUSY = "Zoo Keeper is already open in another tab or window. Close it there to play here: this " +
               "page starts by itself then.";
  function holdTheSave(start) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) {
          start();
          return new Promise(function () {}); // held until the page goes
        }
        showWaiting(true);
        return navigator.locks.request(LOCK, function () {
          showWaiting(false);
          start();
          return new Promise(function () {});
        });
      });
      return;
    }
    if (typeof BroadcastChannel === "undefined") return start();
    const channel = new BroadcastChannel(LOCK);
    let held = false, answered = false;
    channel.onmessage = function (e) {
      if (e.data === "ask" && held) channel.postMessage("held");
      else if (e.data === "held" && !held) answered = true;
      else if (e.data === "released" && !held) setTimeout(ask, 50 + Math.random() * 100);
    };
    addEventListener("pagehide", function () { if (held) channel.postMessage("released"); });
    function ask() {
      answered = false;
      channel.postMessage("ask");
      setTimeout(function () {
        if (answered) return showWaiting(true);
        held = true;
        showWaiting(false);
        start();
      }, 300);
    }
    ask();
  }
  window.zooWaitingForTheSave = false;
  function showWaiting(yes) {
    window.zooWaitingForTheSave = yes;
    loading.classList.toggle("busy", yes);
    status.textContent = yes ? BUSY : "Loading…";
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      ENV.XDG_DATA_HOME = SAVE_ROOT;
      // Only builds for the tests read these: the finished zoo, and a start as if away for longer.
      if (query.get("finished") === "1") ENV.ZOO_FINISHED_ZOO = "1";
      if (/^\d+$/.test(query.get("ahead") ?? "")) ENV.ZOO_CLOCK_AHEAD = query.get("ahead");
      FS.mkdir(SAVE_ROOT);
      FS.mount(IDBFS, {}, SAVE_ROOT);
      addRunDependency("saves");
      // One page at a time plays the saved game (the desktop locks its save folder): the saves are read
      // only once this page holds the lock, so they include everything the page before it wrote.
      holdTheSave(function () {
        FS.syncfs(true, function (err) {
          if (err) console.warn("zoo: the saved game could not be read from the browser's storage", err);
          for (const [path, st] of listSaves()) stored.set(path, st.mtime.getTime());
          removeRunDependency("saves");
        });
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      const m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[3])).toFixed(1) + "%";
      if (text && !window.zooWaitingForTheSave) status.textContent = m ? "Loading…" : text;
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !window.zooWaitingForTheSave) status.textContent = "Starting…";
    },
    // Called by the game.
    zooStarted: function () {
      loading.style.display = "none";
      pause.style.display = "block";
      canvas.focus();
    },
    zooSaved: saved,
    zooRestart: function () { persist(function () { location.reload(); }); },
    zooEnded: function () { persist(); fail("The game has ended. Reload the page to play again."); },
    onAbort: function (what) { fail("The game stopped: " + what); },
  };
  window.Module = Module;
  window.zooPersist = persist;

  addEventListener("pagehide", function () { persist(); });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") persist();
  });
  addEventListener("error", function (e) { if (!loading.style.display) fail("The page failed: " + e.message); });

  // Pinch and double-tap zoom stay off: every touch belongs to the game.
  for (const type of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });

  // SDL's sound asks the browser's runtime to start its audio context on the first touch, click or key (a
  // page may not play sound before); this emscripten has no such helper, so the page brings its own.
  window.autoResumeAudioContext = function (context) {
    const resume = function () {
      if (context.state === "suspended") context.resume();
      if (context.state !== "suspended")
        for (const type of ["touchend", "mousedown", "keydown"]) document.removeEventListener(type, resume, true);
    };
    for (const type of ["touchend", "mousedown", "keydown"]) document.addEventListener(type, resume, true);
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("zoo: no offline copy:", e); });
})();
