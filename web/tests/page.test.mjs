// The page in Debian's headless Chromium, with a phone's touch screen: it loads and shows the park, the
// thumb steers the keeper, the autoplayer passes the first targets, and the progress survives a reload and a
// killed browser. Needs a build with the tests' hook (ZOO_SITE names its folder; ./run test makes it).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, serve, tempProfile, removeProfile, startChromium } from "./browser.mjs";

const site = process.env.ZOO_SITE;
if (!site) throw new Error("ZOO_SITE must name the folder of a page built with ZOO_TEST_HOOKS");

let server;
before(async () => {
  server = await serve(site);
});
after(() => server?.close());

// Opens the page and waits for the park's first frame; collects console errors and page errors.
async function open(page, query = "") {
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + query);
  await page.waitForFunction(() => document.getElementById("loading").style.display === "none", null,
                             { timeout: 60000 });
  await page.waitForFunction(() => {
    const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
    return s && s.runtime.scene && s.runtime.scene !== "Bootstrap" && s.runtime.hero;
  }, null, { timeout: 60000 });
  return errors;
}

function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zoo_test_state())));
}

// Distinct colours in a grid of the canvas's pixels, read right after the game drew a frame (WebGL clears
// its picture once it is shown).
function shownColours(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const c = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext("2d");
    g.drawImage(c, 0, 0);
    const seen = new Set();
    for (let y = 0.05; y < 1; y += 0.1)
      for (let x = 0.05; x < 1; x += 0.1) {
        const p = g.getImageData(Math.floor(x * c.width), Math.floor(y * c.height), 1, 1).data;
        seen.add(`${p[0] >> 3},${p[1] >> 3},${p[2] >> 3}`);
      }
    resolve(seen.size);
  })));
}

// Every key of the save as the page found it in the browser's storage when it started.
function openedSave(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zoo_test_opened_save())));
}

// A thumb on the screen: down at (x, y), moved by (dx, dy) in steps, held, and lifted.
async function drag(page, x, y, dx, dy, holdMs) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, px, py) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: px, y: py, id: 1 }] });
  await touch("touchStart", x, y);
  for (let i = 1; i <= 10; ++i) {
    await touch("touchMove", x + (dx * i) / 10, y + (dy * i) / 10);
    await page.waitForTimeout(16);
  }
  const until = Date.now() + holdMs;
  while (Date.now() < until) {
    await touch("touchMove", x + dx, y + dy);
    await page.waitForTimeout(50);
  }
  await touch("touchEnd", x + dx, y + dy);
  await cdp.detach();
}

test("the page loads without an error and shows the park; a touch drag walks the keeper", async () => {
  const profile = tempProfile();
  const context = await launch(profile);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const errors = await open(page);
    await page.waitForTimeout(1000);
    const before = await state(page);
    assert.equal(before.runtime.scene, "Game");
    assert.ok(before.runtime.wallet.Dollar >= 0);
    assert.ok((await shownColours(page)) >= 4, "the canvas shows a picture, not one colour");
    // Thumb down in the lower middle and pushed up: the keeper walks "up" the screen for a while.
    await drag(page, 195, 600, 0, -90, 1500);
    await page.waitForTimeout(300);
    const afterDrag = await state(page);
    const [x0, , z0] = before.runtime.hero.position;
    const [x1, , z1] = afterDrag.runtime.hero.position;
    const moved = Math.hypot(x1 - x0, z1 - z0);
    assert.ok(moved > 1.0, `the keeper moved ${moved.toFixed(2)} m under the thumb`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    removeProfile(profile);
  }
});

test("390 x 844 portrait shows the whole interface", async () => {
  const profile = tempProfile();
  const context = await launch(profile, { width: 390, height: 844 });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const errors = await open(page);
    await page.waitForTimeout(1500);
    // The page itself neither scrolls nor zooms: the canvas is the viewport, exactly.
    const layout = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { w: r.width, h: r.height, x: r.x, y: r.y, sw: document.documentElement.scrollWidth,
               sh: document.documentElement.scrollHeight, iw: innerWidth, ih: innerHeight };
    });
    assert.deepEqual([layout.x, layout.y, layout.w, layout.h], [0, 0, 390, 844]);
    assert.ok(layout.sw <= layout.iw && layout.sh <= layout.ih, "nothing reaches past the screen");
    // Every element of the interface the game lays out lies on the screen: every picture but the bands
    // drawn edge to edge (wider than the screen on purpose), which must still cross it. Text boxes are
    // laid out wider than their centred words, so a text's box must be centred on the screen and inside it
    // from top to bottom.
    const ui = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zoo_test_ui())));
    assert.ok(ui.screen[0] === 390 && ui.screen[1] === 844, `the game sees the screen as ${ui.screen}`);
    assert.ok(ui.elements.some((e) => e.text), "the interface shows text");
    const inside = (e) => e.x >= -0.5 && e.y >= -0.5 && e.x + e.w <= 390.5 && e.y + e.h <= 844.5;
    for (const e of ui.elements) {
      const where = `${e.name} at ${e.x.toFixed(1)},${e.y.toFixed(1)} size ${e.w.toFixed(1)}x${e.h.toFixed(1)}`;
      const across = e.y >= -0.5 && e.y + e.h <= 844.5 && e.x + e.w / 2 >= 0 && e.x + e.w / 2 <= 390;
      if (e.text || (e.w >= 390 && e.x <= 0))
        assert.ok(across, `${where} is off the screen`);
      else
        assert.ok(inside(e), `${where} is off the screen`);
    }
    await page.screenshot({ path: `${site}/../portrait-test.png` });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    removeProfile(profile);
  }
});

test("the autoplayer passes the first three targets; a reload and a killed browser keep the progress", async () => {
  const profile = tempProfile();
  try {
    // Our own browser process, killed at the end without a chance to shut down.
    const own = await startChromium(profile);
    const page = own.page;
    const errors = await open(page, "?autoplay=1&speed=2");
    await page.waitForFunction(() => {
      const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
      return (s.save.GameLoop_PassedTargets ?? []).length >= 3;
    }, null, { timeout: 240000, polling: 250 });

    // A reload while the game runs: paused first so nothing changes between reading and leaving.
    await page.evaluate(() => Module._zoo_toggle_pause());
    let s = await state(page);
    await page.reload();
    await open(page);
    // Compared as stored: once it runs, the game itself takes back a target whose proof is not saved.
    let r = await openedSave(page);
    assert.ok(s.save.GameLoop_PassedTargets.length >= 3);
    assert.deepEqual(r, s.save);

    // The next change of the save (the autoplayer buys, settles, is paid), then the browser killed as soon
    // as the page has handed it to the browser's storage.
    await page.goto(server.url + "?autoplay=1&speed=2");
    await open(page);
    const start = JSON.stringify((await state(page)).save);
    await page.waitForFunction((before) => {
      const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
      return JSON.stringify(s.save) !== before;
    }, start, { timeout: 120000, polling: "raf" });
    s = await page.evaluate(() => new Promise((resolve) => {
      Module._zoo_toggle_pause(); // the state read is the last one written
      const snapshot = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
      window.zooPersist(() => resolve(snapshot));
    }));
    await own.kill();
    assert.deepEqual(errors, []);

    const context = await launch(profile);
    try {
      const again = context.pages()[0] ?? (await context.newPage());
      await open(again);
      r = await openedSave(again);
      assert.deepEqual(r, s.save);
      assert.notEqual(JSON.stringify(r), start);
    } finally {
      await context.close();
    }
  } finally {
    removeProfile(profile);
  }
});

test("the welcome-back catch-up goes a slice a frame with its bar shown, then the park plays on", async () => {
  const profile = tempProfile();
  const context = await launch(profile);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    // A zoo whose workers run it without the keeper, kept in the browser's storage.
    await open(page, "?finished=1");
    await page.evaluate(() => new Promise((resolve) => window.zooPersist(resolve)));

    // Back as if two minutes later. The page must keep drawing frames through the catch-up: the progress
    // is read from the page between frames, so a catch-up run in one go would show none of it.
    const errors = [];
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(server.url + "?ahead=120");
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun && Module._zoo_test_state,
                               null, { timeout: 60000 });
    const seen = await page.evaluate(() => new Promise((resolve) => {
      const progress = [];
      let filled = null;
      const poll = () => {
        const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
        const p = s ? s.runtime.catchUpProgress : -1;
        if (p > 0 && p < 1 && progress[progress.length - 1] !== p) {
          progress.push(p);
          if (p >= 0.25 && filled === null) {
            // The bar on the canvas, right after the game drew it: its green fill reaches past the first
            // sixth of the screen's width, somewhere in the screen's middle band (the sky-to-grass
            // background there is far bluer).
            const c = document.getElementById("canvas");
            const copy = document.createElement("canvas");
            copy.width = c.width;
            copy.height = c.height;
            const g = copy.getContext("2d");
            g.drawImage(c, 0, 0);
            filled = false;
            for (let y = Math.floor(0.4 * c.height); y < 0.65 * c.height; ++y) {
              const [r, gr, b] = g.getImageData(Math.floor(0.15 * c.width), y, 1, 1).data;
              if (Math.abs(r - 115) < 25 && Math.abs(gr - 199) < 25 && Math.abs(b - 92) < 25) filled = true;
            }
          }
        }
        if (s && s.runtime.caughtUpSeconds > 0)
          return resolve({ progress, filled, hidden: document.getElementById("loading").style.display === "none",
                           caughtUp: s.runtime.caughtUpSeconds, after: s.runtime.catchUpProgress });
        requestAnimationFrame(poll);
      };
      poll();
    }));
    assert.ok(seen.progress.length >= 3, `the catch-up showed its progress ${seen.progress.length} times`);
    for (let i = 1; i < seen.progress.length; ++i) assert.ok(seen.progress[i] > seen.progress[i - 1]);
    assert.ok(seen.hidden, "the page's loading screen is gone while the park catches up");
    assert.equal(seen.filled, true, "the canvas shows the bar, a quarter filled or more");
    assert.ok(seen.caughtUp >= 120 && seen.caughtUp < 240, `caught up on ${seen.caughtUp} s`);
    assert.equal(seen.after, -1);
    assert.equal((await state(page)).runtime.scene, "Game");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    removeProfile(profile);
  }
});

// With the Web Locks API, and without it (a page served over plain http to a phone on the network is not a
// secure context, and has none): there the pages ask each other over a BroadcastChannel.
for (const locks of [true, false])
test(`a second tab on the same save waits with a message, and starts on the first one's progress once it ` +
     `closes (${locks ? "Web Locks" : "BroadcastChannel"})`, async () => {
  const profile = tempProfile();
  const context = await launch(profile);
  if (!locks) await context.addInitScript(() => Object.defineProperty(navigator, "locks", { value: undefined }));
  try {
    const first = context.pages()[0] ?? (await context.newPage());
    await open(first, "?autoplay=1&speed=2");
    await first.waitForFunction(() => {
      const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
      return (s.save.GameLoop_PassedTargets ?? []).length >= 1;
    }, null, { timeout: 120000, polling: 250 });

    const second = await context.newPage();
    const errors = [];
    second.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    await second.goto(server.url);
    await second.waitForFunction(() => window.zooWaitingForTheSave === true, null, { timeout: 30000 });
    await second.waitForTimeout(1500);
    const shown = await second.evaluate(() => ({
      text: document.getElementById("status").textContent,
      loading: document.getElementById("loading").style.display,
      running: typeof Module !== "undefined" && !!Module.calledRun,
    }));
    assert.match(shown.text, /already open in another tab/);
    assert.notEqual(shown.loading, "none", "the message stays on the screen");
    assert.equal(shown.running, false, "the second page neither plays nor saves");

    // The first one pauses, hands its last commit to the storage and goes; the second then plays on it.
    const kept = await first.evaluate(() => new Promise((resolve) => {
      Module._zoo_toggle_pause();
      const snapshot = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
      window.zooPersist(() => resolve(snapshot.save));
    }));
    await first.close({ runBeforeUnload: true });
    await second.waitForFunction(() => document.getElementById("loading").style.display === "none", null,
                                 { timeout: 60000 });
    assert.deepEqual(await openedSave(second), kept);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    removeProfile(profile);
  }
});

test("the installable app: its manifest names the game and its icons, and once loaded it starts offline", async () => {
  const profile = tempProfile();
  const context = await launch(profile);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await open(page);
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const m = await (await fetch(href)).json();
      // Each icon as served: its type and the size its PNG header gives.
      for (const icon of m.icons) {
        const res = await fetch(new URL(icon.src, href));
        icon.served = res.ok ? res.headers.get("content-type") : `status ${res.status}`;
        const bytes = new Uint8Array(await res.arrayBuffer());
        if (icon.type === "image/png") {
          const v = new DataView(bytes.buffer);
          icon.header = `${v.getUint32(16)}x${v.getUint32(20)}`;
        }
      }
      return m;
    });
    assert.equal(manifest.name, "Zoo Keeper");
    assert.equal(manifest.display, "fullscreen");
    const png = manifest.icons.filter((i) => i.type === "image/png");
    assert.deepEqual(png.map((i) => i.sizes).sort(), ["192x192", "512x512"]);
    for (const icon of manifest.icons) {
      assert.equal(icon.served, icon.type, `${icon.src} is served as ${icon.served}`);
      if (icon.header) assert.equal(icon.header, icon.sizes, `${icon.src} is ${icon.header}`);
    }

    // The offline worker has taken the page's files; then the network goes and the page starts all the same.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const c = await caches.open("zoo-keeper");
      return (await c.match("zoo.wasm")) && (await c.match("zoo.data")) && (await c.match("./"));
    }, null, { timeout: 60000, polling: 250 });
    await context.setOffline(true);
    await page.reload();
    await open(page);
    // The network is really gone (a file the copy lacks fails, where the server would say 404).
    const missing = await page.evaluate(() => fetch("no-such-file").then((r) => r.status, () => "failed"));
    assert.equal(missing, "failed");
    assert.equal((await state(page)).runtime.scene, "Game");
  } finally {
    await context.close();
    removeProfile(profile);
  }
});
