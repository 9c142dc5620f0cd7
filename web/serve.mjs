// A small static file server for the page: node web/serve.mjs FOLDER [PORT] [HOST]. Any other static
// server does as well; this one is here so nothing beyond Node.js is needed, and it names the phone's
// address on the local network.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? "build-web");
const port = Number(process.argv[3] ?? 8080);
const host = process.argv[4] ?? "0.0.0.0";
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
};

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  let file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  try {
    if (statSync(file).isDirectory()) file = join(file, "index.html");
    const size = statSync(file).size;
    // The service worker keeps the offline copy; the server always hands out the current files.
    res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                         "Content-Length": size, "Cache-Control": "no-cache" });
    if (req.method === "HEAD") res.end();
    else createReadStream(file).pipe(res);
  } catch {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
});

server.on("error", (e) => {
  console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`serve: the game is at http://localhost:${actual}/`);
  if (host === "0.0.0.0") {
    const lan = Object.values(networkInterfaces()).flat()
      .filter((a) => a && a.family === "IPv4" && !a.internal).map((a) => `http://${a.address}:${actual}/`);
    if (lan.length)
      console.log(`serve: on a phone on the same network open ${lan.join(" or ")}`);
    else
      console.log("serve: no network address found for a phone; connect this machine to the phone's network");
  }
});
