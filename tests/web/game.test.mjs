// The browser build in a real browser: Debian's Chromium, headless, driven through the DevTools protocol
// by playwright-core (which never downloads a browser of its own). Serves build/web on a free localhost
// port, plays the game through its page and reads the player record back through the page probe
// (web/PageProbe.cpp). Screenshots go to build/web-test/.
//
//   node --test tests/web/        (make test-web builds the site first)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = process.env.RADISH_WEB_SITE || join(root, "build", "web");
const shots = process.env.RADISH_WEB_SHOTS || join(root, "build", "web-test");
const browserPath = process.env.CHROMIUM || "/usr/bin/chromium";
const LOGICAL = { width: 720, height: 1280 };
const PHONE = { width: 450, height: 800 };

let server, address, browser;
const problems = []; // console errors and uncaught page errors, from every page of the run

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn("python3", [join(root, "web", "serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(chunk));
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
  });
}

before(async () => {
  assert.ok(existsSync(join(site, "radish-isles.wasm")), `no browser build in ${site}: run make web`);
  mkdirSync(shots, { recursive: true });
  address = await startServer();
  browser = await chromium.launch({
    executablePath: browserPath,
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync"],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A browser set to Chinese unless a test asks for another language: the game follows the browser's language.
async function openPage(options = {}) {
  const context = await browser.newContext({ viewport: PHONE, locale: "zh-CN", ...options });
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  return { context, page };
}

const probe = {
  screen: (page) => page.evaluate(() => (Module.calledRun ? UTF8ToString(Module._radishScreen()) : "loading")),
  record: (page, key) =>
    page.evaluate((k) => Module.ccall("radishRecordInteger", "number", ["string", "number"], [k, -1]), key),
  radishes: (page) => page.evaluate(() => Module._radishRadishes()),
  language: (page) => page.evaluate(() => UTF8ToString(Module._radishLanguage())),
  swapHint: (page) => page.evaluate(() => UTF8ToString(Module._radishSwapHint())),
  pieces: (page) => page.evaluate(() => UTF8ToString(Module._radishBoardPieces())),
  // The last flush has reached IndexedDB: no write-back under way.
  saved: (page) => page.evaluate(() => !Module.radishSaving),
  music: (page) => page.evaluate(() => UTF8ToString(Module._radishMusic())),
};

async function waitFor(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

const waitForStart = (page) =>
  waitFor("the game to start", async () => !["loading", "starting"].includes(await probe.screen(page)), 15000);
const waitForScreen = (page, wanted, timeoutMs) =>
  waitFor(`the ${wanted} screen`, async () => (await probe.screen(page)) === wanted, timeoutMs);

// How the canvas looks: distinct colours over a grid of samples of the game's portrait picture, the share
// of the commonest one, and the colour at the canvas's left edge (a bar, when the window is wider).
function canvasLook(page) {
  return page.evaluate((logical) => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const g = copy.getContext("2d");
    g.drawImage(source, 0, 0);
    const counts = new Map();
    let samples = 0;
    const pictureWidth = Math.min(copy.width, (copy.height * logical.width) / logical.height);
    const left = Math.floor((copy.width - pictureWidth) / 2);
    for (let y = 0; y < copy.height; y += 8)
      for (let x = left; x < left + pictureWidth; x += 8) {
        const [r, gr, b] = g.getImageData(x, y, 1, 1).data;
        const key = (r << 16) | (gr << 8) | b;
        counts.set(key, (counts.get(key) || 0) + 1);
        ++samples;
      }
    const commonest = Math.max(...counts.values());
    const edge = g.getImageData(2, copy.height >> 1, 1, 1).data;
    return { colours: counts.size, commonestShare: commonest / samples, edge: [edge[0], edge[1], edge[2]] };
  }, LOGICAL);
}

// A window point of the game (logical, y up) as a page point, through the letterbox the game draws.
function pagePoint(rect, x, y) {
  const scale = Math.min(rect.width / LOGICAL.width, rect.height / LOGICAL.height);
  const left = rect.left + (rect.width - LOGICAL.width * scale) / 2;
  const top = rect.top + (rect.height - LOGICAL.height * scale) / 2;
  return { x: left + x * scale, y: top + (LOGICAL.height - y) * scale };
}

// The problems logged since the last check, each test its own.
function assertNoProblems() {
  assert.deepEqual(problems.splice(0), [], "the page logged errors");
}

test("the cover shows, letterboxed in a landscape window, with no console error", async () => {
  const { context, page } = await openPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(address);
  await waitFor("the first picture", () => page.evaluate(() => window.radishTimings.firstPicture), 15000);
  await page.waitForTimeout(500);
  const look = await canvasLook(page);
  await page.screenshot({ path: join(shots, "cover.png") });
  assert.ok(look.colours > 50, `the cover has only ${look.colours} colours`);
  assert.ok(look.commonestShare < 0.6, `one colour covers ${look.commonestShare} of the canvas`);
  assert.deepEqual(look.edge, [0, 0, 0], "no black bar beside the portrait picture");
  assertNoProblems();
  await context.close();
});

// The packages of the pictures with words a page asked for, in order ("english", "chinese").
function wordsFetched(page) {
  const fetched = [];
  page.on("request", (r) => {
    const m = /radish-isles-(english|chinese)\.data$/.exec(r.url());
    if (m) fetched.push(m[1]);
  });
  return fetched;
}
const picturePath = (page, name) => page.evaluate((n) => UTF8ToString(Module.ccall("radishPicturePath", "number",
                                                                                  ["string"], [n])), name);
const WORDS = { en: "english", zh: "chinese" };
const TREE = { en: "/Resources/en/", zh: "/Resources/hd/" };

test("the first screens are in the start language, whose pictures with words alone are fetched", async () => {
  for (const [locale, query, expected] of [["en-US", "", "en"], ["zh-CN", "", "zh"], ["en-US", "?lang=zh", "zh"]]) {
    const { context, page } = await openPage({ locale });
    const fetched = wordsFetched(page);
    await page.goto(`${address}${query}`);
    await waitFor("the first picture", () => page.evaluate(() => window.radishTimings.firstPicture), 15000);
    const timings = await page.evaluate(() => window.radishTimings);
    const why = `${locale}${query}`;
    assert.ok(timings[`${WORDS[expected]}Landed`] < timings.firstPicture, `${why}: the cover came before its words`);
    assert.equal(await picturePath(page, "StartCover.jpg"), `${TREE[expected]}StartCover.jpg`, why);
    assert.equal(await page.evaluate(() => Module._radishMissingPictures()), 0, `${why}: the cover misses pictures`);
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, `cover-${expected}.png`) });
    await waitForScreen(page, "RegisterHandleLayer", 20000); // after the cover's five seconds
    assert.equal(await probe.language(page), expected, why);
    await page.waitForTimeout(500);
    await page.screenshot({ path: join(shots, `registration-${expected}.png`) });
    assert.deepEqual(fetched, [WORDS[expected]], why);
    await context.close();
  }
  assertNoProblems();
});

// Where the screens put their buttons, in window points (y up).
const GUEST = [360, 373], PRIVACY = [224, 619], ACCEPT = [360, 464], SETTINGS = [648, 102];
const LANGUAGE_BUTTON = { zh: [209, 499], en: [511, 499] };

// Clicks a window point, then waits for the next box to fade in.
async function clicker(page) {
  const rect = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
  return async ([x, y]) => {
    const p = pagePoint(rect, x, y);
    await page.mouse.click(p.x, p.y);
    await page.waitForTimeout(800);
  };
}

test("the guest path: the privacy policy opens in a new tab, accepting it leads to the main menu, back closes", async () => {
  const { context, page } = await openPage();
  const fetched = wordsFetched(page);
  await page.goto(address);
  await waitForScreen(page, "RegisterHandleLayer", 20000); // after the cover's five seconds
  // Nothing moves here: the loop naps, and the game's time still keeps pace with the page's.
  const still = () => page.evaluate(() => [Module._radishSteps(), performance.now(), Module.radishNaps || 0]);
  const [steps0, ms0, naps0] = await still();
  await page.waitForTimeout(3000);
  const [steps1, ms1, naps1] = await still();
  assert.ok(naps1 - naps0 >= 10, `${naps1 - naps0} naps in 3 s on a still screen`);
  const gameSeconds = (steps1 - steps0) / 60, pageSeconds = (ms1 - ms0) / 1000;
  assert.ok(Math.abs(gameSeconds - pageSeconds) < 0.4, `${gameSeconds} s of game time in ${pageSeconds} s`);
  const click = await clicker(page);
  await click(GUEST);
  const tab = context.waitForEvent("page", { timeout: 5000 });
  await click(PRIVACY);
  const privacy = await tab;
  await privacy.waitForLoadState();
  assert.match(privacy.url(), /\/legal\/privacy\.html$/);
  assert.ok((await privacy.textContent("body")).length > 200, "the privacy page is empty");
  await privacy.close();
  await click(ACCEPT);
  await waitForScreen(page, "BeginLayer", 10000);
  await page.screenshot({ path: join(shots, "main-menu.png") });
  // The package's music is Ogg Vorbis: the menu's loop plays from its .ogg copy. A Chinese browser is sent no
  // English pictures.
  assert.match(await probe.music(page), /\/sound\/bgmb\.ogg playing$/);
  assert.deepEqual(fetched, ["chinese"]);
  // Escape on the main menu asks before quitting; after the mouse, a first Enter shows the key ring on the prompt's
  // first button (确定) and a second presses it. In a page there is no window to close, so it says so.
  await page.keyboard.press("Escape");
  await page.waitForTimeout(800);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => /closed/.test(document.getElementById("status").textContent), null,
                             { timeout: 5000 });
  assertNoProblems();
  await context.close();
});

test("the settings switch fetches the other language's pictures with words and shows them", async () => {
  for (const [locale, from, to] of [["zh-CN", "zh", "en"], ["en-US", "en", "zh"]]) {
    const { context, page } = await openPage({ locale });
    const fetched = wordsFetched(page);
    await page.goto(address);
    await waitForScreen(page, "RegisterHandleLayer", 20000);
    const click = await clicker(page);
    await click(GUEST);
    await click(ACCEPT);
    await waitForScreen(page, "BeginLayer", 10000);
    await click(SETTINGS);
    await waitForScreen(page, "SettingsLayer", 5000);
    assert.deepEqual(fetched, [WORDS[from]], `${from}: before the switch`);
    await click(LANGUAGE_BUTTON[to]);
    assert.equal(await probe.language(page), to);
    await waitFor(`the ${WORDS[to]} pictures with words`,
                  async () => (await picturePath(page, "title/settingstitle.png")) === `${TREE[to]}title/settingstitle.png`,
                  10000);
    assert.deepEqual(fetched, [WORDS[from], WORDS[to]]);
    await page.waitForTimeout(800);
    assert.equal(await probe.screen(page), "SettingsLayer");
    assert.equal(await page.evaluate(() => Module._radishMissingPictures()), 0, `${to}: the settings screen misses pictures`);
    await page.screenshot({ path: join(shots, `settings-switched-to-${to}.png`) });
    await page.keyboard.press("Escape"); // back to the main menu, built with the new pictures
    await waitForScreen(page, "BeginLayer", 5000);
    await page.waitForTimeout(800);
    await page.screenshot({ path: join(shots, `menu-switched-to-${to}.png`) });
    // The choice kept in the record beats the browser's language at the next start.
    await waitFor("the record to reach IndexedDB", () => probe.saved(page), 5000);
    fetched.length = 0;
    await page.goto(address);
    await waitFor("the first picture", () => page.evaluate(() => window.radishTimings.firstPicture), 15000);
    assert.equal(await picturePath(page, "StartCover.jpg"), `${TREE[to]}StartCover.jpg`);
    assert.deepEqual(fetched, [WORDS[to]], `${to}: after the reload`);
    await context.close();
  }
  assertNoProblems();
});

test("a level started from the address is played by the bot to its result panel, and the record survives", async (t) => {
  const { context, page } = await openPage();
  await page.goto(`${address}?level=1&autoplay=1`);
  await waitForScreen(page, "level", 30000);
  await page.waitForTimeout(1500); // the pieces have fallen in
  await page.screenshot({ path: join(shots, "level.png") });
  await waitForScreen(page, "result", 240000);
  await page.waitForTimeout(2000); // the stars have landed
  await page.screenshot({ path: join(shots, "result.png") });
  const stars = await probe.record(page, "beststar1");
  const radishes = await probe.radishes(page);
  assert.equal(await probe.record(page, "levelpassed"), 1);
  assert.ok(stars >= 1 && stars <= 3, `level 1 recorded ${stars} stars`);
  assert.equal(radishes, stars, "a new star pays one radish");
  await waitFor("the record to reach IndexedDB", () => probe.saved(page), 5000);

  await t.test("a reload reads the record back from IndexedDB", async () => {
    await page.goto(address);
    await waitForStart(page);
    assert.equal(await probe.record(page, "levelpassed"), 1);
    assert.equal(await probe.record(page, "beststar1"), stars);
    assert.equal(await probe.radishes(page), radishes);
  });

  await t.test("after the site's data is cleared the game starts fresh", async () => {
    // As a player does it: the game's page closed first, so no write-back of its is under way while the data goes.
    await page.goto("about:blank");
    const session = await context.newCDPSession(page);
    await session.send("Storage.clearDataForOrigin", { origin: new URL(address).origin, storageTypes: "all" });
    await page.goto(address);
    await waitForStart(page);
    assert.equal(await probe.record(page, "levelpassed"), -1);
    assert.equal(await probe.record(page, "beststar1"), -1);
    assert.equal(await probe.radishes(page), 0);
  });
  assertNoProblems();
  await context.close();
});

// Files IDBFS keeps in the page's IndexedDB store for the record directory; 0 when there is no store.
function storedRecordFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open("/radish-isles");
    open.onerror = () => resolve(-1);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) {
        db.close();
        return resolve(0);
      }
      const count = db.transaction("FILE_DATA").objectStore("FILE_DATA").count();
      count.onsuccess = () => {
        db.close();
        resolve(count.result);
      };
    };
  }));
}

test("the site's data cleared while the game runs: the next write makes a fresh store, or the player is told", async (t) => {
  const { context, page } = await openPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(`${address}?level=1&autoplay=1`); // a level writes the record every second (its play time)
  await waitForScreen(page, "level", 30000);
  const session = await context.newCDPSession(page);
  const clearSiteData = () =>
    session.send("Storage.clearDataForOrigin", { origin: new URL(address).origin, storageTypes: "all" });

  await t.test("a fresh store", async () => {
    await clearSiteData();
    await waitFor("the record in a fresh store", async () => (await storedRecordFiles(page)) > 0, 10000);
    assert.match(await probe.screen(page), /^level|result$/);
  });

  await t.test("no store can be made: the unsaved-progress notice", async () => {
    await page.evaluate(() => {
      IDBFS.indexedDB = () => { throw new Error("IndexedDB refused for the test"); };
    });
    await clearSiteData();
    await waitFor("the unsaved-progress notice", () => lines.some((l) => l.includes("shown: 进度无法保存")), 10000);
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, "unsaved-progress.png") });
  });
  assertNoProblems();
  await context.close();
});

test("a finger dragged across two pieces swaps them (touch emulation)", async () => {
  const { context, page } = await openPage({ hasTouch: true, isMobile: true });
  await page.goto(`${address}?level=2`);
  const session = await context.newCDPSession(page);
  const touch = (type, points) =>
    session.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ ...p, id: 1 })) });
  const rect = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());

  // Pages over the level (its help, a feature's explanation) go with a tap, as a player's would.
  const hint = await waitFor("a swap on a calm board", async () => {
    const screen = await probe.screen(page);
    if (screen === "level-page") {
      const centre = pagePoint(rect, LOGICAL.width / 2, LOGICAL.height / 2);
      await touch("touchStart", [centre]);
      await touch("touchEnd", []);
      await page.waitForTimeout(600);
    }
    return screen === "level" && (await probe.swapHint(page));
  }, 30000);
  const before = await probe.pieces(page);
  const [x1, y1, x2, y2] = hint.split(" ").map(Number);
  const from = pagePoint(rect, x1, y1), to = pagePoint(rect, x2, y2);
  await touch("touchStart", [from]);
  for (let i = 1; i <= 5; ++i) {
    await touch("touchMove", [{ x: from.x + ((to.x - from.x) * i) / 5, y: from.y + ((to.y - from.y) * i) / 5 }]);
    await page.waitForTimeout(30);
  }
  await touch("touchEnd", []);
  await waitFor("the board to change", async () => (await probe.pieces(page)) !== before, 5000);
  await page.screenshot({ path: join(shots, "touch-swap.png") });
  assertNoProblems();
  await context.close();
});

test("after the first visit the game starts offline, from the service worker's cache", async () => {
  // A player who reads English on a Chinese browser: the English pictures with words are kept too.
  const { context, page } = await openPage();
  const englishPicture = () => page.evaluate(() => FS.analyzePath("/Resources/en/play/help/wall.png").exists);
  await page.goto(`${address}?lang=en`);
  await waitForStart(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor("the English pictures", englishPicture, 15000);
  await waitFor("the English pictures kept offline",
                () => page.evaluate(() => caches.match("radish-isles-english.data").then(Boolean)), 15000);
  await context.setOffline(true);
  await page.reload();
  await waitForStart(page);
  await waitFor("the first picture", () => page.evaluate(() => window.radishTimings.firstPicture), 15000);
  assert.ok((await canvasLook(page)).colours > 50, "the offline page shows no picture");
  await waitFor("the music's package", () => page.evaluate(() => window.radishTimings.musicLanded), 10000);
  await waitFor("the English pictures from the cache", englishPicture, 10000);
  assertNoProblems();
  await context.close();
});
