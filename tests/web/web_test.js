// The browser build played in headless Chromium against the page served from
// 127.0.0.1. Run by tests/web/run (scripts/test): needs build-web/web and the
// desktop build (for the reference picture).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { serve, launch, waitForGame } = require("./harness");
const { decodePng, compare, pixel } = require("./pictures");

const ROOT = path.resolve(__dirname, "../..");
const WEB = process.env.VT_WEB_DIR || path.join(ROOT, "build-web/web");
const HOST_BUILD = process.env.VT_HOST_BUILD_DIR || path.join(ROOT, "build");
const RECORD = "/save/vantreller/vantreller_global_state11";

// The campaign's first level: one row of six tiles, orange orange blue orange blue
// blue, centred on the window (1264 × 750 logical units shown 1:1 at this size).
const TILE = 88, ROW_Y = 375;
const tileX = (i) => 368 + TILE * (i + 0.5);
const ORANGE = [0xff, 0xa5, 0x20], BLUE = [0x50, 0xa8, 0xe0];

let server;
test.before(async () => {
  if (!fs.existsSync(path.join(WEB, "index.html"))) throw new Error(`no page in ${WEB} (scripts/build-web)`);
  server = await serve(WEB);
});
test.after(() => server && server.close());

// Every browser of a test; its console must stay empty in normal play.
async function withBrowser(options, body) {
  const b = await launch(options);
  try {
    await body(b);
    assert.deepStrictEqual(b.console, [], "the page printed to the console");
  } finally {
    await b.close();
  }
}

async function open(page, query = "") {
  await page.goto(server.url + query);
  await waitForGame(page);
}

const near = (got, want, tol = 40) => got.every((v, i) => Math.abs(v - want[i]) <= tol);
async function shot(page) { return decodePng(await page.screenshot()); }

test("the page loads and draws the first level, as the desktop build draws it", async () => {
  await withBrowser({}, async ({ page }) => {
    // Both builds run a fixed 1/60 s frame clock and show frame 120.
    await open(page, "?VT_FIXED_STEP=1&VT_MAX_FRAMES=120");
    assert.strictEqual(await page.title(), "Vantreller");
    await page.waitForFunction(() => window.vtState.stopped);
    const web = await shot(page);
    const expect = [ORANGE, ORANGE, BLUE, ORANGE, BLUE, BLUE];
    for (let i = 0; i < 6; ++i) {
      const got = pixel(web, tileX(i), ROW_Y - 30);
      assert.ok(near(got, expect[i]), `tile ${i + 1} shows ${got}`);
    }

    const home = fs.mkdtempSync(path.join(os.tmpdir(), "vt-desk-"));
    const file = path.join(home, "desktop.png");
    execFileSync(path.join(HOST_BUILD, "bin/vantreller"), [], {
      env: { ...process.env, XDG_DATA_HOME: home, LANGUAGE: "en", VT_WINDOW_SIZE: "1264x750",
             VT_SCREENSHOT: file, VT_SCREENSHOT_FRAME: "120", SDL_VIDEODRIVER: "offscreen",
             EGL_PLATFORM: "surfaceless", ALSOFT_DRIVERS: "null" },
      stdio: "ignore" });
    const desk = decodePng(fs.readFileSync(file));
    fs.rmSync(home, { recursive: true, force: true });
    // Two software rasterisers (llvmpipe and SwiftShader): allow 0.5 % of pixels to
    // differ by more than 24 levels and a mean difference of one level.
    const d = compare(web, desk);
    assert.ok(d.offShare <= 0.005 && d.meanDiff <= 1.0, `pictures differ: ${JSON.stringify(d)}`);
  });
});
