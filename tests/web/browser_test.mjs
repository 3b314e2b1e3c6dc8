// Plays the browser build in Debian's chromium, headless, with touch events as a tablet sends them: the
// consent accepted with a touch, a toy carried into the basket, the page reloaded with the consent and the
// toy kept, two fingers carrying two toys at once, a second tab refused, and a feed whose server sends no
// CORS headers failing with its line. Serves the site itself on 127.0.0.1. Prints "N passed, N failed".
//
// usage: node browser_test.mjs SITE_DIR [SCREENSHOT_DIR]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

// The system browser: PLAYSET_CHROMIUM, else the first chromium on PATH. Nothing is downloaded.
function findChromium() {
  if (process.env.PLAYSET_CHROMIUM) return process.env.PLAYSET_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error('no chromium on PATH (set PLAYSET_CHROMIUM to the browser to use)');
}

const require = createRequire(import.meta.url);
const { chromium } = require(path.resolve(path.dirname(new URL(import.meta.url).pathname),
  '../../tools/web/node_modules/playwright-core'));

const site = path.resolve(process.argv[2] || 'build/web/site');
const shots = path.resolve(process.argv[3] || fs.mkdtempSync('/tmp/playset-web-'));
fs.mkdirSync(shots, { recursive: true });
// The game asks for its feed here; this server sends it without CORS headers, so the page may not read it.
const feedPort = 8765;
const width = 1280;
const height = 720;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png' };

function serve(handler, port) {
  return new Promise((resolve, reject) => {
    const server = http.createServer(handler);
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

function siteHandler(req, res) {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
}

// Without CORS headers at first; then with them, a feed of four banners whose pictures are sprites of the
// staged content.
let feedAsked = 0;
let feedCors = false;
const icons = ['teddy.png', 'duck.png', 'car.png', 'ball.png'];
const feedLog = [];
function feedHandler(req, res) {
  feedAsked += 1;
  feedLog.push(`${req.method} ${req.url}${feedCors ? ' (cors)' : ''}`);
  const cors = feedCors ? { 'Access-Control-Allow-Origin': '*' } : {};
  const name = new URL(req.url, 'http://x').pathname;
  if (name.startsWith('/icons/') && icons.includes(name.slice(7))) {
    res.writeHead(200, { 'Content-Type': 'image/png', ...cors });
    fs.createReadStream(path.join(site, '..', 'site-content', 'sprites', name.slice(7))).pipe(res);
    return;
  }
  const entry = (img, app) => ({ img: `http://127.0.0.1:${feedPort}/icons/${img}`, url: `https://example.org/apps/${app}` });
  res.writeHead(200, { 'Content-Type': 'application/json', ...cors });
  res.end(JSON.stringify({ banners: icons.map((i) => entry(i, i.slice(0, -4))), popups: [entry(icons[0], 'teddy')] }));
}

// Design points (1920 x 1080, y up from the bottom, as the game's own scripts write them) on the page.
const at = (x, y) => ({ x: x * width / 1920, y: height - y * height / 1080 });
// House in the menu.
const PLAY = at(960, 550);
const TEDDY = at(660, 293);
const CAR = at(990, 270);
const BLOCK = at(1190, 258);
const BASKET = [at(320, 391), at(360, 391), at(280, 391)];

// The gate's digits, fixed through the page's test hook (honoured on a loopback address only).
const GATE = [4, 0, 7, 1];
// Accept on the consent panel, where House stands in the menu below it.
const ACCEPT = at(960, 550);

// Taps Accept, then the gate's keys for the fixed digits where the gate says it drew them this time (in
// the window's points, y up from the bottom).
async function acceptPastTheGate(page, cdp, logs, shotDir) {
  // The panel may still be coming in: Accept is tapped again until the gate asks (a tap while the gate
  // shows would answer it wrongly, so only then).
  const gateLine = () => logs.find((l) => l.includes('parental gate: test keys'));
  let line;
  for (let attempt = 0; attempt < 5 && !line; ++attempt) {
    await tap(cdp, ACCEPT);
    line = await until(gateLine, 1500);
  }
  check('Accept asks the gate with the fixed digits', Boolean(line),
    (await page.evaluate(() => innerWidth + 'x' + innerHeight)) + ' ' + logs.slice(-5).join(' | '));
  if (!line) return;
  const keys = {};
  for (const m of line.matchAll(/ (\d)@(-?\d+),(-?\d+)/g)) keys[m[1]] = { x: Number(m[2]), y: height - Number(m[3]) };
  await sleep(400);
  if (shotDir) await page.screenshot({ path: path.join(shotDir, '1b-gate.png') });
  for (const digit of GATE) {
    await tap(cdp, keys[digit]);
    await sleep(120);
  }
}

// Times each save in the page: the animation frame that wrote it (the play-state write runs within the
// frame, then asks for the sync) and the IndexedDB sync that follows, from the ask to its end. Each kept
// save prints "playset-save frame-ms F kept-ms K".
function timeSaves() {
  const raf = window.requestAnimationFrame.bind(window);
  let frameStart = null;
  let syncAsked = null;
  let savingFrame = null;
  window.requestAnimationFrame = (fn) => raf((t) => {
    frameStart = performance.now();
    try {
      fn(t);
    } finally {
      if (syncAsked !== null && savingFrame === null) savingFrame = performance.now() - frameStart;
      frameStart = null;
    }
  });
  const hook = () => {
    if (!window.Module || !Module.playsetSyncData || Module.playsetTimed) return false;
    const sync = Module.playsetSyncData;
    Module.playsetTimed = true;
    Module.playsetSyncData = () => {
      if (syncAsked === null) syncAsked = performance.now();
      if (frameStart === null) savingFrame = 0;
      sync();
    };
    const kept = Module.onPlaysetDataKept;
    Module.onPlaysetDataKept = (ok) => {
      if (syncAsked !== null) {
        console.log(`playset-save frame-ms ${(savingFrame || 0).toFixed(2)} kept-ms ${(performance.now() - syncAsked).toFixed(2)}`);
        syncAsked = null;
        savingFrame = null;
      }
      if (kept) kept(ok);
    };
    return true;
  };
  const poll = setInterval(() => { if (hook()) clearInterval(poll); }, 5);
}

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(fn, ms, step = 100) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v || Date.now() > end) return v;
    await sleep(step);
  }
}

// Fingers through the DevTools protocol, as a touch screen sends them.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })) });
}
async function tap(cdp, p) {
  await touch(cdp, 'touchStart', [{ ...p, id: 1 }]);
  await sleep(80);
  await touch(cdp, 'touchEnd', []);
}
// Carries each finger from its start to its end together, in steps of a frame.
async function drag(cdp, strokes) {
  const fingers = (t) => strokes.map((s, i) => ({ id: i + 1, x: s.from.x + (s.to.x - s.from.x) * t,
    y: s.from.y + (s.to.y - s.from.y) * t }));
  await touch(cdp, 'touchStart', fingers(0));
  await sleep(150);
  for (let i = 1; i <= 30; i += 1) {
    await touch(cdp, 'touchMove', fingers(i / 30));
    await sleep(17);
  }
  await sleep(50);
  await touch(cdp, 'touchEnd', []);
}

const readData = (page, name) => page.evaluate((n) => {
  try { return FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);
// The consent file says the first start is over once Accept was pressed.
const accepted = (text) => text !== null && text.includes('"m_firstStart":false');
const inBasket = (text, id) => text !== null &&
  new RegExp('"id":"' + id + '","kv":\\[[^\\]]*"k":"parent","v":"Basket"').test(text);

async function open(context, logs) {
  const page = await context.newPage();
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  return page;
}
const started = (logs) => logs.some((l) => l.includes('window: renderer'));

async function main() {
  const siteServer = await serve(siteHandler, 0);
  const url = `http://127.0.0.1:${siteServer.address().port}/?test-gate=${GATE.join('')}`;
  let feedServer = null;
  try {
    feedServer = await serve(feedHandler, feedPort);
  } catch (e) {
    console.log(`note: port ${feedPort} is taken (${e.code}); the feed check runs against what answers there`);
  }
  const browser = await chromium.launch({ executablePath: findChromium() });
  try {
    const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: false });
    await context.addInitScript(timeSaves);
    const logs = [];
    const loadStart = Date.now();
    const page = await open(context, logs);
    await page.goto(url);
    const cdp = await context.newCDPSession(page);
    await until(() => started(logs), 20000);
    check('the game starts in the page', started(logs), logs.filter((l) => l.includes('error')).join(' | '));
    // The panel fades in over the menu for half a second.
    await sleep(600);
    await page.screenshot({ path: path.join(shots, '1-consent.png') });
    // The first touch asks for the whole screen.
    await acceptPastTheGate(page, cdp, logs, shots);
    check('the first touch asks for fullscreen', await page.evaluate(() => window.playsetAskedFullscreen === true),
      await page.evaluate(() => String(document.fullscreenElement)));
    const written = await until(async () => accepted(await readData(page, 'privacypolicy.txt')), 5000);
    check('Accept past the gate writes the consent', written);
    await until(() => logs.some((l) => l.includes('kept-ms')), 5000);
    const failedLine = await until(() => logs.find((l) => l.includes('Json Load Failed')), 35000);
    check('a feed without CORS headers is a failed download with its line', Boolean(failedLine), failedLine || '');
    console.log(`the feed server was asked ${feedAsked} times by then`);
    logs.length = 0;
    const reloadStart = Date.now();
    await page.reload();
    await until(() => started(logs), 20000);
    check('after a reload the consent is not asked again', accepted(await readData(page, 'privacypolicy.txt')));
    // The menu answers a touch once House takes it and the room comes: the house button at the top left
    // replaces the menu's sky there.
    const corner = () => page.screenshot({ clip: { x: 20, y: 20, width: 60, height: 60 } });
    await sleep(600);
    const menuCorner = await corner();
    let answered = null;
    const roomEnd = Date.now() + 15000;
    while (answered === null && Date.now() < roomEnd) {
      const tapped = Date.now();
      await tap(cdp, PLAY);
      if (await until(async () => !(await corner()).equals(menuCorner), 2000, 100)) answered = tapped - reloadStart;
    }
    console.log(`measure: the menu answered a touch ${answered} ms after the page started loading`);
    check('a touch on House enters the room', answered !== null);
    await sleep(2000);
    await page.screenshot({ path: path.join(shots, '2-room.png') });
    await drag(cdp, [{ from: TEDDY, to: BASKET[0] }]);
    const kept = await until(async () => inBasket(await readData(page, 'kvodata.txt'), 'Teddy'), 10000);
    check('the teddy carried by one finger is saved in the basket', kept);
    await sleep(1500); // the save written back to IndexedDB
    for (const l of logs.filter((x) => x.includes('playset-save'))) console.log('measure: ' + l);
    await page.screenshot({ path: path.join(shots, '3-teddy-in-basket.png') });

    // A second tab of the same site is refused while the first plays.
    const logs2 = [];
    const second = await open(context, logs2);
    await second.goto(url);
    const refused = await until(() => second.evaluate(() => {
      const m = document.getElementById('message');
      return m && !m.hidden ? m.textContent : '';
    }), 5000);
    await second.screenshot({ path: path.join(shots, '4-second-tab.png') });
    check('a second tab is refused with a message', Boolean(refused) && !started(logs2), refused || '');
    await second.close();

    logs.length = 0;
    await page.reload();
    await until(() => started(logs), 20000);
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, '5-after-reload.png') });
    const consent = await readData(page, 'privacypolicy.txt');
    check('after a second reload the consent is kept', accepted(consent), consent || 'no consent file');
    check('after a reload the teddy is still in the basket', inBasket(await readData(page, 'kvodata.txt'), 'Teddy'));

    await tap(cdp, PLAY);
    await sleep(2000);
    await drag(cdp, [{ from: CAR, to: BASKET[1] }, { from: BLOCK, to: BASKET[2] }]);
    const both = await until(async () => {
      const t = await readData(page, 'kvodata.txt');
      return inBasket(t, 'Car') && inBasket(t, 'BlockRed');
    }, 10000);
    await page.screenshot({ path: path.join(shots, '6-two-fingers.png') });
    check('two fingers carry the car and the red block into the basket at once', both);

    // The canvas follows the page's size (a tablet turned on its side).
    await page.setViewportSize({ width: 720, height: 1000 });
    const follows = await until(() => page.evaluate(() => Module.canvas.width === 720 && Module.canvas.height === 1000),
      5000);
    check('the canvas follows a resize of the page', follows,
      await page.evaluate(() => Module.canvas.width + 'x' + Module.canvas.height));
    await page.screenshot({ path: path.join(shots, '7-resized.png') });
    await context.close();

    // A fresh browser profile with a feed server that sends CORS headers: the banner comes.
    if (feedServer) {
      feedCors = true;
      const fresh = await browser.newContext({ viewport: { width, height }, hasTouch: true });
      await fresh.addInitScript(timeSaves);
      const logs3 = [];
      const third = await open(fresh, logs3);
      await third.goto(url);
      const cdp3 = await fresh.newCDPSession(third);
      await until(() => started(logs3), 20000);
      // The consent as above, then a reload; the banner is in the menu.
      await sleep(600);
      await acceptPastTheGate(third, cdp3, logs3, null);
      await until(async () => accepted(await readData(third, 'privacypolicy.txt')), 5000);
      await until(() => logs3.some((l) => l.includes('kept-ms')), 5000);
      // The menu behind the consent panel may have read the feed and its pictures already: what either
      // start logged counts.
      const before = logs3.slice();
      logs3.length = 0;
      await third.reload();
      await until(() => started(logs3), 20000);
      const seen = (text) => before.find((l) => l.includes(text)) || logs3.find((l) => l.includes(text));
      const loaded = await until(() => seen('load json  success'), 15000);
      const icon = await until(() => seen('Load Icon'), 15000);
      await sleep(3500);
      await third.screenshot({ path: path.join(shots, '8-banner.png') });
      check('a feed with CORS headers is read and its banner pictures are loaded', Boolean(loaded && icon),
        icon || logs3.filter((l) => l.includes('cross promo')).join(' | '));
      await fresh.close();
    }
  } finally {
    await browser.close();
    siteServer.close();
    if (feedServer) feedServer.close();
  }
  console.log(`screenshots in ${shots}; the feed server was asked ${feedAsked} times`);
  fs.writeFileSync(path.join(shots, 'feed-requests.txt'), feedLog.join('\n') + '\n');
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log('FAIL the browser test stopped: ' + (e && e.stack ? e.stack : e));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
