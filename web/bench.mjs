// The page's figures in headless Chromium on its software renderer, 390 x 844 portrait: time from the
// page's start to the first frame of the park, the frame times of the finished zoo (median, 99th
// percentile, worst), and full navigation rebuilds in it with the longest share of a frame each took.
// Needs a build with the tests' hook: node web/bench.mjs SITE [SECONDS].
import { statSync, readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { launch, serve, tempProfile, removeProfile } from "./tests/browser.mjs";

const site = process.argv[2] ?? "build-wasm-test/site";
const seconds = Number(process.argv[3] ?? 20);

const wasm = readFileSync(join(site, "zoo.wasm"));
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`web: zoo.wasm ${mb(wasm.length)} (${mb(gzipSync(wasm, { level: 9 }).length)} gzipped), ` +
            `zoo.data ${mb(statSync(join(site, "zoo.data")).size)}, zoo.js ${mb(statSync(join(site, "zoo.js")).size)}`);

const server = await serve(site);

// Milliseconds from the navigation's start to the first frame drawn with the park up.
async function firstParkFrame(page, query) {
  await page.goto(server.url + query);
  return page.evaluate(() => new Promise((resolve) => {
    const poll = () => {
      if (typeof Module !== "undefined" && Module.calledRun && Module._zoo_test_state) {
        const s = JSON.parse(Module.UTF8ToString(Module._zoo_test_state()));
        if (s && s.runtime.scene && s.runtime.scene !== "Bootstrap" && s.runtime.hero)
          return resolve(performance.now());
      }
      requestAnimationFrame(poll);
    };
    poll();
  }));
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

for (const scene of ["Game", "GameDinosaurs"]) {
  const profile = tempProfile();
  const context = await launch(profile, { width: 390, height: 844 });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const load = await firstParkFrame(page, `?scene=${scene}&newgame=1&seed=11`);
    // Not a new game: that would wipe the zoo the page has just written.
    const finishedLoad = await firstParkFrame(page, `?scene=${scene}&seed=11&finished=1`);
    await page.waitForTimeout(5000); // the zoo stands up and fills
    const frames = await page.evaluate((s) => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const end = last + s * 1000;
      const tick = (now) => {
        times.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else resolve(times);
      };
      requestAnimationFrame(tick);
    }), seconds);
    const sorted = frames.slice(1).sort((a, b) => a - b);
    // The largest rebuild there is (every tile anew) while the zoo runs, three times: the frames until it
    // is swapped in, and the most of a frame it took (a busy machine may add to one of them).
    const rebuilds = [];
    for (let i = 0; i < 3; ++i)
      rebuilds.push(await page.evaluate(() => new Promise((resolve) => {
        const nav = () => JSON.parse(Module.UTF8ToString(Module._zoo_test_nav()));
        const before = nav().meshVersion;
        if (!Module._zoo_test_rebuild_nav()) return resolve(null);
        const times = [];
        let last = performance.now();
        const tick = (now) => {
          times.push(now - last);
          last = now;
          const n = nav();
          if (n.meshVersion !== before || times.length > 3000) resolve({ times, nav: n });
          else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      })));
    console.log(`web ${scene}: first park frame ${load.toFixed(0)} ms after the page's start (finished zoo ` +
                `${finishedLoad.toFixed(0)} ms); finished zoo over ${seconds} s: ${sorted.length} frames, median ` +
                `${percentile(sorted, 0.5).toFixed(1)} ms, p99 ${percentile(sorted, 0.99).toFixed(1)} ms, worst ` +
                `${sorted[sorted.length - 1].toFixed(1)} ms`);
    for (const r of rebuilds) {
      if (!r) {
        console.log(`web ${scene}: no navigation to rebuild`);
        continue;
      }
      const during = [...r.times].sort((a, b) => a - b);
      console.log(`web ${scene}: a full navigation rebuild over ${r.nav.lastBuildFrames} frames (shown frames: ` +
                  `median ${percentile(during, 0.5).toFixed(1)} ms, worst ${during[during.length - 1].toFixed(1)} ms); ` +
                  `its longest share of a frame ${r.nav.longestBuildStepMs.toFixed(2)} ms (swap included), longest ` +
                  `single step ${r.nav.longestSingleStepMs.toFixed(2)} ms`);
    }
  } finally {
    await context.close();
    removeProfile(profile);
  }
}
server.close();
