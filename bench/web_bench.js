// Benchmarks of the browser build in headless Chromium (not tests: nothing here
// passes or fails). Run after scripts/build-web:
//   node bench/web_bench.js            (needs tests/web's playwright-core)
// Prints, side by side from one run: navigation to the first drawn board, bytes
// loaded before the first frame (music is loaded after it), frame costs of the game
// screen and the menu, the program's sizes, and the CPU of the page at rest next to
// an empty page's.
"use strict";
const fs = require("fs");
const path = require("path");
const ROOT = path.resolve(__dirname, "..");
const { serve, launch, waitForGame } = require(path.join(ROOT, "tests/web/harness"));
const WEB = process.env.VT_WEB_DIR || path.join(ROOT, "build-web/web");
const RUNS = Number(process.env.VT_BENCH_RUNS || 5);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[s.length >> 1] : NaN; };
const p95 = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * 0.95))]; };
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

// CPU seconds (user + system) of a process and all its descendants.
function treeCpu(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  const kids = {}, cpu = {};
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      (kids[f[1]] = kids[f[1]] || []).push(d);
      cpu[d] = (Number(f[11]) + Number(f[12])) / tick;
    } catch (e) { /* gone */ }
  }
  let sum = 0;
  const walk = (p) => { sum += cpu[p] || 0; (kids[p] || []).forEach(walk); };
  walk(String(rootPid));
  return sum;
}
function browserPid(profileDir) {
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, "utf8").split("\0");
      if (cmd.some((a) => a === `--user-data-dir=${profileDir}`) && !cmd.some((a) => a.startsWith("--type=")))
        return Number(d);
    } catch (e) { /* gone */ }
  }
  return 0;
}

// The page's frame function timed from inside: main-thread time of each frame and the
// interval between frames, while synthetic pointer moves make every frame draw.
async function frameCosts(page, frames = 240) {
  return page.evaluate((n) => new Promise((resolve) => {
    // A move first: a loop at rest starts again (and makes its runner anew).
    window.dispatchEvent(new MouseEvent("mousemove", { clientX: 300, clientY: 700 }));
    const ml = window.Browser.mainLoop, run = ml.runner, work = [], gaps = [];
    let last = 0, i = 0;
    ml.runner = function () {
      const t0 = performance.now();
      if (last) gaps.push(t0 - last);
      last = t0;
      const x = 300 + (i++ % 2) * 4;
      window.dispatchEvent(new MouseEvent("mousemove", { clientX: x, clientY: 700 }));
      run.apply(this, arguments);
      work.push(performance.now() - t0);
      if (work.length >= n) { ml.runner = run; resolve({ work, gaps }); }
    };
  }), frames);
}

(async () => {
  const server = await serve(WEB);
  const out = {};

  // Navigation to the first drawn board, and the bytes sent before it.
  const first = [], bytes = [];
  for (let r = 0; r < RUNS; ++r) {
    const b = await launch();
    server.sent.length = 0;
    await b.page.goto(server.url);
    await waitForGame(b.page);
    first.push(await b.page.evaluate(() => window.vtState.firstFrameAt));
    const at = await b.page.evaluate(() => performance.timeOrigin + window.vtState.firstFrameAt);
    bytes.push(server.sent.filter((s) => s.at <= at).reduce((a, s) => a + s.bytes, 0));
    if (r === 0) out.sentBefore = server.sent.filter((s) => s.at <= at).map((s) => s.path);
    await b.close();
  }
  console.log(`navigation to first drawn board: median ${median(first).toFixed(0)} ms (runs: ${first.map((x) => x.toFixed(0)).join(", ")})`);
  console.log(`bytes before the first frame: median ${mb(median(bytes))} (${out.sentBefore.join(", ")})`);

  // Frame costs: the first level's game screen, then the main menu.
  {
    const b = await launch();
    await b.page.goto(server.url);
    await waitForGame(b.page);
    await b.page.waitForTimeout(2000);
    const game = await frameCosts(b.page);
    await b.page.keyboard.press("Escape");
    await b.page.waitForTimeout(2000);
    const menu = await frameCosts(b.page);
    await b.close();
    const line = (name, c) => `${name}: main-thread work median ${median(c.work).toFixed(2)} ms, p95 ${p95(c.work).toFixed(2)} ms; frame interval median ${median(c.gaps).toFixed(1)} ms`;
    console.log(line("game screen frame", game));
    console.log(line("menu frame", menu));
    console.log(`menu / game screen work: ${(median(menu.work) / median(game.work)).toFixed(2)}`);
  }

  // Sizes.
  const size = (f) => fs.statSync(path.join(WEB, f)).size;
  const all = fs.readdirSync(WEB).reduce((a, f) => a + size(f), 0);
  console.log(`vantreller.wasm: ${mb(size("vantreller.wasm"))}; vantreller.js: ${mb(size("vantreller.js"))}; whole page folder: ${mb(all)}`);

  // CPU at rest, 10 s each: an empty page; the first level, whose hand keeps showing
  // the first move (an animation, so frames are drawn); the second level left alone
  // (a static board: nothing is drawn).
  const rest = async (url, prepare) => {
    const b = await launch();
    await b.page.goto(url);
    if (prepare) await prepare(b.page);
    else await b.page.waitForTimeout(2000);
    const pid = browserPid(b.profileDir);
    const c0 = treeCpu(pid), t0 = Date.now();
    await b.page.waitForTimeout(10000);
    const share = (treeCpu(pid) - c0) / ((Date.now() - t0) / 1000);
    await b.close();
    return share;
  };
  const firstLevel = async (page) => { await waitForGame(page); await page.waitForTimeout(6000); };
  const secondLevel = async (page) => {
    await waitForGame(page);
    await page.waitForTimeout(1500);
    const x = (i) => 368 + 88 * (i + 0.5);  // level 1: drag the fourth tile onto the third
    await page.mouse.move(x(3), 375);
    await page.mouse.down();
    for (let i = 1; i <= 12; ++i) await page.mouse.move(x(3) - 88 * i / 12, 375);
    await page.mouse.up();
    await page.mouse.move(5, 5);
    await page.waitForTimeout(8000);
  };
  const blank = await rest("about:blank");
  const hint = await rest(server.url, firstLevel);
  const idle = await rest(server.url, secondLevel);
  const pc = (x) => (100 * x).toFixed(1) + " %";
  console.log(`CPU at rest over 10 s (whole browser, % of one core): empty page ${pc(blank)}; ` +
              `static board (level 2) ${pc(idle)}, ${(idle / Math.max(blank, 1e-3)).toFixed(1)}x the empty page; ` +
              `level 1 with its hand hint moving ${pc(hint)}`);
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
