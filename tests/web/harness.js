// Shared set-up of the browser tests and benchmarks: a static server for the page on
// 127.0.0.1 and headless Chromium (Debian's) driven through playwright-core.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const os = require("os");
const { chromium } = require("playwright-core");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".svg": "image/svg+xml", ".data": "application/octet-stream" };

// Serves `root` on a free port of 127.0.0.1; counts the bytes sent per request path.
function serve(root) {
  const sent = [];
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(root, rel);
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                         "Content-Length": body.length, "Cache-Control": "no-store" });
    res.end(body);
    sent.push({ path: rel, bytes: body.length, at: Date.now() });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close() });
    });
  });
}

const CHROMIUM_FLAGS = [
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
];

function chromiumPath() {
  const p = process.env.VT_CHROMIUM || "/usr/bin/chromium";
  if (!fs.existsSync(p)) throw new Error(`no Chromium at ${p} (scripts/install-deps installs it)`);
  return p;
}

// A browser with its own profile folder (IndexedDB survives a reload within it).
async function launch({ locale = "en-US", width = 1264, height = 750, args = [], scale = 1, touch = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vt-web-"));
  const flags = CHROMIUM_FLAGS.concat(args);
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: chromiumPath(), headless: true, args: flags, locale,
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch,
  });
  const page = context.pages()[0] || (await context.newPage());
  const console = [];
  page.on("console", (m) => console.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => console.push(`pageerror: ${e.message}`));
  return {
    context, page, console, profileDir: dir,
    close: async () => {
      await context.close();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Waits for the game's first drawn frame (the page's own signal).
async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction(() => window.vtState && (window.vtState.firstFrame || window.vtState.failed),
                             null, { timeout });
  const failed = await page.evaluate(() => window.vtState.failed);
  if (failed) throw new Error(`the page failed: ${failed}`);
}

module.exports = { serve, launch, waitForGame, CHROMIUM_FLAGS };
