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

  // Saves: the save folder lives in the page's file system and is copied to IndexedDB after every commit
  // (and when the page is hidden or left). Copies never overlap: a change during one asks for another.
  let syncing = false, again = false, afterSync = [];
  function persist(done) {
    if (done) afterSync.push(done);
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("zoo: saving to the browser's storage failed; trying again", err);
      if (again || err) { again = false; setTimeout(persist, err ? 500 : 0); return; }
      const waiting = afterSync;
      afterSync = [];
      for (const f of waiting) f();
    });
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      ENV.XDG_DATA_HOME = SAVE_ROOT;
      FS.mkdir(SAVE_ROOT);
      FS.mount(IDBFS, {}, SAVE_ROOT);
      addRunDependency("saves");
      FS.syncfs(true, function (err) {
        if (err) console.warn("zoo: the saved game could not be read from the browser's storage", err);
        removeRunDependency("saves");
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      const m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[3])).toFixed(1) + "%";
      if (text) status.textContent = m ? "Loading…" : text;
    },
    monitorRunDependencies: function (left) {
      if (left === 0) status.textContent = "Starting…";
    },
    // Called by the game.
    zooStarted: function () {
      loading.style.display = "none";
      pause.style.display = "block";
      canvas.focus();
    },
    zooSaved: function () { persist(); },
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
