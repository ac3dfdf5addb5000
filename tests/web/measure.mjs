// Figures of the browser build in headless Chromium (Debian's), printed as Markdown rows for docs/perf/web.md:
// download sizes, time to the first picture, CPU and frame time while the bot plays level 1, memory.
//
//   node tests/web/measure.mjs [--rounds N] [--seconds S] [--only SETUP]      (after make web)
//   node tests/web/measure.mjs --network MBIT [--rounds N]   first picture and music over an emulated network
//   node tests/web/measure.mjs --players [--rounds N]   what a first visit in Chinese and in English fetches
//
// CPU is the CPU time of Chromium's renderer and GPU processes (SystemInfo.getProcessInfo) over the
// window, in % of one core; memory is their resident set (/proc/PID/status); frame time is the time of
// one turn of the game's main loop (Emscripten's preMainLoop/postMainLoop hooks).
import { spawn } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { chromium } from "playwright-core";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = join(root, "build", "web");
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const ROUNDS = option("--rounds", 3);
const ONLY = process.argv.includes("--only") ? process.argv[process.argv.indexOf("--only") + 1] : "";
const SECONDS = option("--seconds", 20);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const mib = (bytes) => (bytes / 1048576).toFixed(2);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function sizes() {
  const rows = files(site).map((path) => {
    const data = readFileSync(path);
    return {
      file: relative(site, path),
      raw: data.length,
      gzip: gzipSync(data, { level: 9 }).length,
      brotli: brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }),
                            { raw: 0, gzip: 0, brotli: 0 });
  return { rows: rows.sort((a, b) => b.raw - a.raw), total };
}

function serve() {
  return new Promise((resolve) => {
    const server = spawn("python3", [join(root, "web", "serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.on("data", (chunk) => {
      const m = /localhost:(\d+)/.exec(String(chunk));
      if (m) resolve({ server, address: `http://127.0.0.1:${m[1]}/` });
    });
  });
}

function residentKiB(pid) {
  try {
    const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
    return m ? Number(m[1]) : 0;
  } catch {
    return 0;
  }
}

async function processes(browserSession) {
  const { processInfo } = await browserSession.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer" || p.type === "GPU");
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function screenOf(page) {
  return page.evaluate(() => (Module.calledRun ? UTF8ToString(Module._radishScreen()) : "loading"));
}

async function untilScreen(page, wanted, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if ((await screenOf(page)) === wanted) return;
    await wait(200);
  }
  throw new Error(`no ${wanted} screen`);
}

// One visit: first picture from a cold start (no service worker, empty cache), then a window of play.
async function visit(browser, session, address, { renderer, viewport, scale, play }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, serviceWorkers: "block" });
  await context.addInitScript((driver) => { window.radishEnvironment = { SDL_RENDER_DRIVER: driver }; }, renderer);
  const page = await context.newPage();
  await page.goto(play ? `${address}?level=1&autoplay=1&seed=1` : address);
  await page.waitForFunction(() => window.radishTimings.firstPicture, null, { timeout: 20000 });
  const firstPicture = await page.evaluate(() => window.radishTimings.firstPicture);
  if (play) await untilScreen(page, "level", 20000);
  else await untilScreen(page, "RegisterHandleLayer", 20000); // the first screen after the cover: nothing moves
  await wait(3000);
  await page.evaluate(() => {
    window.radishLoopMs = [];
    Module.preMainLoop = () => { window.radishLoopStart = performance.now(); };
    Module.postMainLoop = () => { window.radishLoopMs.push(performance.now() - window.radishLoopStart); };
  });
  const before = await processes(session);
  const started = performance.now();
  await wait(SECONDS * 1000);
  const after = await processes(session);
  const wall = (performance.now() - started) / 1000;
  const loop = await page.evaluate(() => window.radishLoopMs);
  // Per process alive at both ends (a closing renderer of the last visit may still be there at the start).
  const cpuOf = (type) =>
    after.filter((p) => p.type === type).reduce((sum, p) => {
      const then = before.find((q) => q.id === p.id);
      return then ? sum + (100 * (p.cpuTime - then.cpuTime)) / wall : sum;
    }, 0);
  // The page's renderer is the busiest one over the window (a context also starts two helper renderers of
  // 75 and 157 MiB that use no CPU). On a still screen a renderer of the last visit, still closing, can be
  // busier: read the still rows' memory with care. The GPU process is shared.
  const rss = (type) => {
    const ranked = after.filter((p) => p.type === type).map((p) => {
      const then = before.find((q) => q.id === p.id);
      return { kib: residentKiB(p.id), used: then ? p.cpuTime - then.cpuTime : -1 };
    }).filter((p) => p.kib > 0).sort((a, b) => b.used - a.used);
    return ranked.length ? ranked[0].kib * 1024 : 0;
  };
  const heap = await page.evaluate(() => Module.HEAP8.length);
  const screen = await screenOf(page);
  await context.close();
  return {
    firstPicture, screen, heap,
    rendererCpu: cpuOf("renderer"), gpuCpu: cpuOf("GPU"),
    rendererRss: rss("renderer"), gpuRss: rss("GPU"),
    loopsPerSecond: loop.length / wall, loopMedian: median(loop), loopP99: quantile(loop, 0.99),
  };
}

// First visits over a network of MBIT Mbit/s down (40 ms latency): when the first picture shows and when the
// music's package has landed, from the start of navigation.
async function overNetwork(browser, address, mbit) {
  const runs = [];
  for (let i = 0; i < ROUNDS; ++i) {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, serviceWorkers: "block" });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 40, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8,
    });
    await page.goto(address);
    await page.waitForFunction(() => window.radishTimings.firstPicture, null, { timeout: 120000 });
    await page.waitForFunction(() => window.radishTimings.musicLanded, null, { timeout: 120000 }).catch(() => {});
    runs.push(await page.evaluate(() => window.radishTimings));
    await context.close();
  }
  const m = (key) => median(runs.map((r) => r[key] ?? NaN));
  console.log(`| ${mbit} Mbit/s | ${m("firstPicture").toFixed(0)} | ${m("musicLanded").toFixed(0)} |`);
}

// A first visit by a player whose browser reads Chinese and one whose browser reads English: the files the page
// fetched (gzip -9) before the first picture and once the music is in, and the first picture over localhost.
async function players(browser, address, rows) {
  const gzip = new Map(rows.map((r) => [r.file, r.gzip]));
  console.log("| player | gzip before the first picture | gzip once the music is in | first picture (ms) | files |");
  console.log("|---|---:|---:|---:|---|");
  for (const locale of ["zh-CN", "en-US"]) {
    const runs = [];
    for (let i = 0; i < ROUNDS; ++i) {
      const context = await browser.newContext({ locale, viewport: { width: 412, height: 915 }, serviceWorkers: "block" });
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => window.radishTimings.musicLanded, null, { timeout: 60000 });
      runs.push(await page.evaluate(() => ({
        firstPicture: window.radishTimings.firstPicture,
        fetched: performance.getEntriesByType("resource").map((e) => [new URL(e.name).pathname.slice(1), e.responseEnd]),
      })));
      await context.close();
    }
    const bytes = (run, until) => gzip.get("index.html") +
      run.fetched.filter(([, end]) => end <= until).reduce((t, [file]) => t + (gzip.get(file) ?? 0), 0);
    const m = (f) => median(runs.map(f));
    const names = runs[0].fetched.map(([file]) => file).filter((f) => gzip.has(f)).join(", ");
    console.log(`| ${locale} | ${m((r) => bytes(r, r.firstPicture))} | ${m((r) => bytes(r, Infinity))} | ` +
                `${m((r) => r.firstPicture).toFixed(0)} | ${names} |`);
  }
}

const { rows, total } = sizes();
console.log("| file | bytes | gzip -9 | brotli 11 |\n|---|---:|---:|---:|");
for (const r of rows) console.log(`| ${r.file} | ${r.raw} | ${r.gzip} | ${r.brotli} |`);
console.log(`| all (MiB) | ${mib(total.raw)} | ${mib(total.gzip)} | ${mib(total.brotli)} |\n`);

const { server, address } = await serve();
process.on("exit", () => server.kill());
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(1));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  chromiumSandbox: process.getuid?.() !== 0,
  args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync"],
});
if (process.argv.includes("--players")) {
  await players(browser, address, rows);
  await browser.close();
  process.exit(0);
}
const NETWORK = option("--network", 0);
if (NETWORK) {
  console.log("| network | first picture (ms) | music landed (ms) |\n|---|---:|---:|");
  await overNetwork(browser, address, NETWORK);
  await browser.close();
  process.exit(0);
}
const session = await browser.newBrowserCDPSession();
const setups = [
  { name: "WebGL, 450x800 at 1x", renderer: "opengles2", viewport: { width: 450, height: 800 }, scale: 1 },
  { name: "software, 450x800 at 1x", renderer: "software", viewport: { width: 450, height: 800 }, scale: 1 },
  { name: "WebGL, phone 412x915 at 2.625x", renderer: "opengles2", viewport: { width: 412, height: 915 }, scale: 2.625 },
  { name: "software, phone 412x915 at 2.625x", renderer: "software", viewport: { width: 412, height: 915 }, scale: 2.625 },
];
console.log(`${ROUNDS} rounds, ${SECONDS} s windows, medians of the rounds.\n`);
console.log("| setup | screen | first picture (ms) | renderer CPU (%) | GPU process CPU (%) | loop turns/s | " +
            "turn median (ms) | turn p99 (ms) | renderer RSS (MiB) | GPU RSS (MiB) | wasm memory (MiB) |");
console.log("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|");
for (const setup of setups.filter((s) => s.name.includes(ONLY))) {
  for (const play of [false, true]) {
    const runs = [];
    for (let i = 0; i < ROUNDS; ++i) runs.push(await visit(browser, session, address, { ...setup, play }));
    const m = (key) => median(runs.map((r) => r[key]));
    console.log(`| ${setup.name} | ${play ? "level 1, bot" : "first screen, still"} | ${m("firstPicture").toFixed(0)} | ` +
                `${m("rendererCpu").toFixed(1)} | ${m("gpuCpu").toFixed(1)} | ${m("loopsPerSecond").toFixed(1)} | ` +
                `${m("loopMedian").toFixed(2)} | ${m("loopP99").toFixed(2)} | ${mib(m("rendererRss"))} | ` +
                `${mib(m("gpuRss"))} | ${mib(m("heap"))} |`);
  }
}
await browser.close();
server.kill();
