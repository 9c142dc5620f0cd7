// Shared by the browser tests: Debian's Chromium (or ZOO_CHROMIUM) started by playwright-core, the page
// served from a folder on a free local port.
import { chromium } from "playwright-core";
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));

export function chromiumPath() {
  if (process.env.ZOO_CHROMIUM) return process.env.ZOO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set ZOO_CHROMIUM to its full path)");
}

// Serves `site` on a free port; resolves to { url, close }.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [join(here, "..", "serve.mjs"), site, "0", "127.0.0.1"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/localhost:(\d+)\//);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, close: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error(`the server stopped (${code}): ${out}`)));
  });
}

// The flags that keep Chromium quiet on a machine without a network; the sandbox only goes as root.
export const chromiumArgs = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--ignore-gpu-blocklist"];

// A browser with its own profile folder (kept across launchPersistent calls with the same folder).
export async function launch(profile, { width = 390, height = 844, touch = true } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs,
    viewport: { width, height },
    hasTouch: touch,
    isMobile: touch,
    deviceScaleFactor: 1,
  });
  return context;
}

export function tempProfile() {
  return mkdtempSync(join(tmpdir(), "zoo-browser-"));
}
export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// A Chromium process of our own on `profile` (so the test can kill it), driven over the DevTools
// protocol. Resolves to { browser, page, kill }.
export async function startChromium(profile) {
  const args = ["--headless=new", `--user-data-dir=${profile}`, "--remote-debugging-port=0",
                "--window-size=390,844", ...chromiumArgs, "about:blank"];
  if (process.getuid?.() === 0) args.unshift("--no-sandbox"); // Chromium will not start as root without it
  const child = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "pipe"] });
  const ws = await new Promise((resolve, reject) => {
    let err = "";
    child.stderr.on("data", (d) => {
      err += d;
      const m = err.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    child.on("exit", (code) => reject(new Error(`chromium stopped (${code}): ${err}`)));
  });
  const browser = await chromium.connectOverCDP(ws);
  const context = browser.contexts()[0];
  const page = context.pages()[0] ?? (await context.newPage());
  const kill = () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.on("exit", () => resolve());
    child.kill("SIGKILL"); // no shutdown of any kind: what is not on disk now is gone
  });
  return { browser, page, kill };
}
