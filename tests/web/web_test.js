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

// Every browser of a test; its console must stay empty in normal play (a test that
// provokes a warning names what it expects).
async function withBrowser(options, body, expectConsole = []) {
  const b = await launch(options);
  try {
    await body(b);
    const all = b.console.join(" | ");
    for (const line of b.console)
      assert.ok(expectConsole.some((re) => re.test(line)), `the page printed to the console: ${all}`);
    for (const re of expectConsole) assert.ok(b.console.some((l) => re.test(l)), `no console line ${re}: ${all}`);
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

// ---- Helpers of the play tests.

function readRecord(page) {
  return page.evaluate((file) => {
    try { return JSON.parse(FS.readFile(file, { encoding: "utf8" })); } catch (e) { return null; }
  }, RECORD);
}
async function waitForRecord(page, test, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const rec = await readRecord(page);
    if (rec && test(rec)) return rec;
    if (Date.now() > end) throw new Error(`the record never showed ${what}: ${JSON.stringify(rec).slice(0, 300)}`);
    await page.waitForTimeout(200);
  }
}
// A real drag: press, move in small steps, release.
async function drag(page, from, to, steps = 12) {
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i)
    await page.mouse.move(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
  await page.mouse.up();
}
const completed = (rec, name) => JSON.stringify(rec.puzzle_complete || {}).includes(`"${name}"`);
function showsFirstLevel(img) {
  const expect = [ORANGE, ORANGE, BLUE, ORANGE, BLUE, BLUE];
  return expect.every((c, i) => near(pixel(img, tileX(i), ROW_Y - 30), c));
}
// Share of pixels that differ inside a rectangle of two pictures.
function regionDiff(a, b, [x0, y0, x1, y1]) {
  let off = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x)
      if (!near(pixel(a, x, y), pixel(b, x, y), 24)) ++off;
  return off / ((x1 - x0) * (y1 - y0));
}

test("level 1 is solved with pointer drags, the next level opens, and a reload keeps the progress", async () => {
  await withBrowser({}, async ({ page }) => {
    await open(page);
    await page.waitForTimeout(1500);  // the opening transition
    // The fourth tile (orange) onto the third (blue): three of each colour in a row.
    await drag(page, [tileX(3), ROW_Y], [tileX(2), ROW_Y]);
    const rec = await waitForRecord(page, (r) => completed(r, "AABA") && r.current_puzzle_game &&
                                    r.current_puzzle_game.name === "AABN", "level 1 solved and level 2 started");
    assert.strictEqual(rec.current_game_mode, "puzzle");
    await page.waitForTimeout(4000);
    const before = await shot(page);
    assert.ok(!showsFirstLevel(before), "the first level is still shown");

    // The page starts afresh: what it finds came back from IndexedDB.
    await page.reload();
    await waitForGame(page);
    const back = await readRecord(page);
    assert.ok(back && completed(back, "AABA"), "the solved level was not kept");
    assert.strictEqual(back.current_puzzle_game.name, "AABN");
    await page.waitForTimeout(4000);
    const after = await shot(page);
    const d = compare(before, after);
    assert.ok(d.offShare < 0.01, `the second level looks different after the reload: ${JSON.stringify(d)}`);
  });
});

// The main menu's items at 1264 × 750: a column at the right edge, 60 units each.
const MENU = { resume: [1000, 70], infinite: [1000, 550], newRelaxed: [1040, 401], quit: [1000, 680] };
const RESUME_LABEL = [884, 40, 1244, 100];

async function openMenu(page) {
  await page.keyboard.press("Escape");
  await page.waitForTimeout(2000);
}

test("the browser's language de gives the German menus", async () => {
  const menus = {};
  for (const locale of ["de-DE", "en-US"]) {
    await withBrowser({ locale }, async ({ page }) => {
      await open(page);
      await page.waitForTimeout(1000);
      await openMenu(page);
      menus[locale] = await shot(page);
      if (locale === "de-DE") assert.strictEqual(await page.evaluate(() => window.vtState.firstFont), "de");
    });
  }
  // Same colours and places, other words ("Fortsetzen" for "Resume").
  assert.ok(regionDiff(menus["de-DE"], menus["en-US"], RESUME_LABEL) > 0.02, "the menu is not in German");
  assert.ok(regionDiff(menus["de-DE"], menus["en-US"], [0, 0, 800, 750]) < 0.01);
});

test("an infinite game takes a move and shows its score", async () => {
  await withBrowser({}, async ({ page }) => {
    await open(page);
    await page.waitForTimeout(1000);
    await openMenu(page);
    await page.mouse.click(...MENU.infinite);
    await page.waitForTimeout(1500);
    await page.mouse.click(...MENU.newRelaxed);
    await waitForRecord(page, (r) => r.current_game_mode === "inf" && r.current_inf_game, "an infinite game");
    await page.waitForTimeout(2500);
    const before = await shot(page);
    // The first game teaches one move: row 1, column 2 down onto row 2, column 2 of
    // the 5 × 5 board (88 pixels a tile, its top left corner at 412, 195).
    const cell = (r, c) => [412 + 88 * (c - 0.5), 195 + 88 * (r - 0.5)];
    await drag(page, cell(1, 2), cell(2, 2));
    await waitForRecord(page, (r) => r.current_inf_game && r.current_inf_game.score === 1, "a score of 1");
    await page.waitForTimeout(1500);
    const after = await shot(page);
    assert.ok(regionDiff(before, after, [590, 70, 680, 125]) > 0.05, "the score did not change on the screen");
  });
});

test("a damaged record in IndexedDB is set aside and the game starts", async () => {
  await withBrowser({}, async ({ page }) => {
    await open(page);
    await waitForRecord(page, () => true, "a first save");
    await page.waitForFunction(() => window.vtState.saved > 0);
    // Damage the stored copy itself, as a broken write or another program would.
    await page.evaluate((file) => new Promise((resolve, reject) => {
      const req = indexedDB.open("/save");
      req.onerror = () => reject(req.error);
      req.onsuccess = () => {
        const tx = req.result.transaction(["FILE_DATA"], "readwrite");
        const store = tx.objectStore("FILE_DATA");
        const get = store.get(file);
        get.onsuccess = () => {
          const entry = get.result;
          entry.contents = new TextEncoder().encode('{"current_game_mode": "puzz');
          store.put(entry, file);
        };
        tx.oncomplete = () => { req.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }), RECORD);
    await page.reload();
    await waitForGame(page);
    const files = await page.evaluate(() => FS.readdir("/save/vantreller"));
    assert.ok(files.includes("vantreller_global_state11.corrupt"), `not set aside: ${files}`);
    const aside = await page.evaluate(() => FS.readFile("/save/vantreller/vantreller_global_state11.corrupt",
                                                        { encoding: "utf8" }));
    assert.strictEqual(aside, '{"current_game_mode": "puzz');
    await page.waitForTimeout(1500);
    assert.ok(showsFirstLevel(await shot(page)), "the game did not start on the first level");
  }, [/does not read as a record: kept as .*\.corrupt/, /starting a new record/]);
});

test("without storage the game runs and says once that progress is not kept", async () => {
  await withBrowser({}, async ({ page }) => {
    await page.addInitScript(() => {
      const refuse = () => { throw new DOMException("storage refused", "SecurityError"); };
      Object.defineProperty(window, "indexedDB", { get: () => ({ open: refuse, deleteDatabase: refuse }) });
    });
    await open(page);
    assert.strictEqual(await page.evaluate(() => window.vtState.storage), "unavailable");
    // The game's own banner at the top of the window ("Your progress could not be saved.").
    const banner = (img) => near(pixel(img, 440, 40), [0x3b, 0x38, 0x36], 30);
    await page.waitForTimeout(1000);
    assert.ok(banner(await shot(page)), "no banner");
    await page.waitForTimeout(7500);
    assert.ok(!banner(await shot(page)), "the banner stays");
    // Play goes on in memory; the next failed save says nothing more.
    await drag(page, [tileX(3), ROW_Y], [tileX(2), ROW_Y]);
    await waitForRecord(page, (r) => completed(r, "AABA"), "level 1 solved (kept in memory)");
    for (let i = 0; i < 4; ++i) {
      await page.waitForTimeout(500);
      assert.ok(!banner(await shot(page)), "told again");
    }
  }, [/could not save .*keeps no storage/]);
});

test("music comes after the first frame and plays", async () => {
  await withBrowser({}, async ({ page }) => {
    server.sent.length = 0;
    await open(page);
    const firstAt = await page.evaluate(() => performance.timeOrigin + window.vtState.firstFrameAt);
    const before = server.sent.filter((s) => s.at <= firstAt).map((s) => s.path);
    assert.ok(before.includes("core.data") && !before.some((p) => p.startsWith("music")), `before: ${before}`);
    await page.waitForFunction(() => window.vtState.late === window.vtState.lateTotal);
    // The first track starts 3 s into the run, through the game's OpenAL voices.
    await page.waitForFunction(() => {
      const c = window.AL && AL.currentCtx;
      return c && c.audioCtx.state === "running" &&
             Object.values(c.sources).some((s) => s.state === 0x1012 /* AL_PLAYING */);
    }, null, { timeout: 15000 });
  });
});

test("a touch drag plays like the mouse, on a high-density screen whose window then changes size", async () => {
  await withBrowser({ scale: 2, touch: true }, async ({ page }) => {
    await open(page);
    const size = () => page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepStrictEqual(await size(), [2528, 1500], "the drawing buffer is not at the screen's pixel density");
    await page.waitForTimeout(1500);
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent",
                                           { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
    await touch("touchStart", tileX(3), ROW_Y);
    for (let i = 1; i <= 12; ++i) await touch("touchMove", tileX(3) - TILE * i / 12, ROW_Y);
    await touch("touchEnd", tileX(2), ROW_Y);
    await waitForRecord(page, (r) => completed(r, "AABA"), "level 1 solved by touch");
    await page.setViewportSize({ width: 800, height: 700 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 1600);
    assert.deepStrictEqual(await size(), [1600, 1400]);
    // The game lays itself out again: the second level's board stays inside the window.
    await page.waitForTimeout(2500);
    const img = await shot(page);
    assert.strictEqual(img.width, 1600);
    // The menu button keeps to the new right edge (the middle bar of its three).
    assert.ok(near(pixel(img, 1536, 326), [0x23, 0x21, 0x20]), `no menu button at the edge: ${pixel(img, 1536, 326)}`);
  });
});

test("the page says so when WebGL is unavailable, and when the game is quit", async () => {
  await withBrowser({ args: ["--disable-3d-apis"] }, async ({ page }) => {
    await page.goto(server.url);
    await page.waitForFunction(() => window.vtState && window.vtState.failed === "webgl");
    assert.match(await page.locator("#message").textContent(), /WebGL/);
  });
  await withBrowser({}, async ({ page }) => {
    await open(page);
    await page.waitForTimeout(1000);
    await openMenu(page);
    await page.mouse.click(...MENU.quit);
    await page.waitForFunction(() => window.vtState.stopped);
    assert.match(await page.locator("#message").textContent(), /Reload/);
  });
});
