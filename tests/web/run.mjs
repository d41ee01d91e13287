// The browser build on a phone: serves build/web on 127.0.0.1 and plays it in headless chromium
// (Debian's, driven by playwright-core; no browser is downloaded) at 390x844 CSS pixels, device
// pixel ratio 3, touch. A player's way through: the first frame, world 1 entered by taps, three
// turns by taps on the move button, a reload that resumes the run with the saved money,
// attribute and slot levels, then a reload without a network (the service worker's copy).
// The opening clip, the music and the fight's sounds come in a second download after the first
// frame. Before that, a first and a second visit on a throttled phone (4x slower CPU, "Fast 3G"
// by the browser's own emulation): the loading picture, the first frame, the bytes sent. Beside
// the player's way: the sound while the page is hidden, a storage quota too small for the save,
// the copy made when the page is hidden or left, a browser without IndexedDB, a browser killed
// while it copies the save (20 times), a landscape tablet and a phone held sideways.
// Prints each figure beside its goal and closes with "web: N passed, N failed"; exits non-zero on
// a failure.
//
//   node tests/web/run.mjs            (make web-test builds first)
//   RINGFIGHT_CHROMIUM=/path/to/chromium node tests/web/run.mjs
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
const out = path.join(root, 'build/web-test');
const FIRST_FRAME_BUDGET_MS = 1500;
const SLOTS = 16;
// The throttled phone: 4x slower CPU and Chromium's "Fast 3G" (562.5 ms, 1.6 Mbit/s down and
// 750 kbit/s up, each at 90 %, as its network panel has it).
const CPU_SLOWDOWN = 4;
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9 };
const THROTTLED_PICTURE_GOAL_MS = 1000;  // the loading picture with its bar, first visit
const THROTTLED_FIRST_FRAME_GOAL_MS = 6000;  // the game's first frame, first visit
const THROTTLED_RETURN_GOAL_MS = 1000;  // the game's first frame, a return visit
const KILLS = 20;

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}
// A figure with a goal the build does not reach yet: printed beside its goal, not counted as a
// failure (the closing line says how many goals were missed).
const missed = [];
function figure(name, met, detail) {
  if (!met) missed.push(name);
  console.log(`${met ? 'ok  ' : 'MISS'} ${name}: ${detail}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.RINGFIGHT_CHROMIUM) return process.env.RINGFIGHT_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (scripts/deps web-test installs Debian\'s); or set RINGFIGHT_CHROMIUM');
}

// web/serve.py on a free port of 127.0.0.1; resolves to its address once it listens.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'web/serve.py'), '--dir', site, '--port', '0', '--quiet',
                                              '--log-bytes'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    const sent = { bytes: 0, answers: 0 };  // everything the server sent, as it goes
    let url = null;
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const lines = text.split('\n');
      text = lines.pop();
      for (const line of lines) {
        const s = line.match(/^sent \S+ (\d+)$/);
        if (s) {
          sent.bytes += Number(s[1]);
          sent.answers++;
        }
        const m = line.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
        if (m && !url) {
          url = m[0];
          resolve({ server, url, sent });
        }
      }
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py exited (${code})`)));
  });
}

class Phone {
  constructor(page) { this.page = page; }
  object(name) { return this.page.evaluate((n) => Module.ringfight.object(n), name); }
  scene() { return this.page.evaluate(() => Module.ringfight.scene()); }
  saveInt(key) { return this.page.evaluate((k) => Module.ringfight.saveInt(k), key); }
  async shown(name) { return (await this.object(name)).shown === true; }

  // A finger on the centre of an object, in the page's CSS pixels.
  async tap(name) {
    const o = await this.object(name);
    if (!o.found || !o.shown) throw new Error(`cannot tap ${name}: ${JSON.stringify(o)}`);
    const at = await this.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { ratio: Module.canvas.width / r.width, left: r.left, top: r.top };
    });
    await this.page.touchscreen.tap(at.left + (o.x + o.w / 2) / at.ratio, at.top + (o.y + o.h / 2) / at.ratio);
  }
  async tapCentre() {
    const v = this.page.viewportSize();
    await this.page.touchscreen.tap(v.width / 2, v.height / 2);
  }

  async until(what, pred, ms) {
    const end = Date.now() + ms;
    for (;;) {
      if (await pred()) return true;
      if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  // From wherever the game is (select screen, loading screen) to the fight with the move button
  // shown. Answers the buttons it had to tap to enter a world: none when the run resumed.
  async toFight() {
    const entered = [];
    const end = Date.now() + 30000;
    while (Date.now() < end) {
      const scene = await this.scene();
      if (scene === 3 && (await this.shown('MoveTableButton'))) return entered;
      if (scene === 1) {
        for (const enter of ['EnterWorld1', 'EnterButton']) {
          if (await this.shown(enter)) {
            await this.tap(enter);
            entered.push(enter);
            // A tap while the opening clip covers the screen does nothing: tap again only then.
            await this.until('the next scene', async () => (await this.scene()) !== 1, 3000).catch(() => {});
            break;
          }
        }
      } else if (scene === 2) {
        if (this.onLoadingScreen) await this.onLoadingScreen();
        await this.tapCentre();  // the loading screen goes on at a tap once it is ready
        await sleep(300);
      }
      await sleep(100);
    }
    throw new Error(`the fight did not come up (scene ${await this.scene()})`);
  }

  // One turn: the move button, then whatever the landing slot opens that waits for the player
  // (a reward to take, the shop to leave), until the move button is back.
  async turn() {
    await this.tap('MoveTableButton');
    await this.until('the move to start', async () => !(await this.shown('MoveTableButton')), 3000);
    const end = Date.now() + 30000;
    while (Date.now() < end) {
      if (await this.shown('MoveTableButton')) return 'turn';
      if (await this.shown('ReturnButton')) return 'outcome';  // won or lost: the run ends here
      if (await this.shown('Reward0')) await this.tap('Reward0');
      else if (await this.shown('CloseButton')) await this.tap('CloseButton');
      await sleep(100);
    }
    throw new Error('the move button did not come back within 30 s');
  }

  async run() {
    return {
      money: await this.saveInt(' Money'),
      attribute: await this.saveInt('Attribute'),
      level: await this.saveInt('NowLevel'),
      world: await this.saveInt('NowSelectWorld'),
      slots: await this.page.evaluate((n) => {
        const levels = [];
        for (let i = 0; i < n; ++i) levels.push(Module.ringfight.saveInt('SlotValueGrade' + i));
        return levels;
      }, SLOTS),
      slotCount: await this.saveInt('SlotValueListLength'),
      equipment0: await this.saveInt('EquipmentGrade0'),
    };
  }

  async firstFrame() {
    await this.page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 20000 });
    return this.page.evaluate(() => Module.firstFrameMs);
  }
  async saveIdle() {
    await this.page.waitForFunction(() => Module.ringfightSaveIdle && Module.ringfightSaveIdle(), null, { timeout: 10000 });
  }
}

const launchArgs = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--disable-quic'];
const phoneView = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

// The page's own figures of a visit: the loading picture's first progress and the first frame.
async function visitFigures(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
  return page.evaluate(() => ({ progress: Module.firstProgressMs, frame: Module.firstFrameMs, marks: Module.marks }));
}

// A first and a second visit on a phone with a 4x slower CPU and "Fast 3G", in a profile of its
// own: the loading picture with its bar, the first frame, and every byte the server sent, the
// service worker's too. The screenshot at about half the download is build/web-test/loading-half.png,
// the one at the first frame first-frame-throttled.png.
async function throttledVisits(url, sent) {
  const userData = fs.mkdtempSync(path.join(out, 'throttled-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), headless: true, args: launchArgs, ...phoneView });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    await cdp.send('Network.emulateNetworkConditions', FAST_3G);

    const before = sent.bytes;
    const started = Date.now();
    await page.goto(url, { waitUntil: 'commit' });
    // The bar at about half way, as a player on that phone sees it.
    let half = null;
    await page.waitForFunction(() => {
      const r = document.getElementById('receivedRect');
      return r && Number(r.getAttribute('width')) >= 0.48 * 440;
    }, null, { timeout: 30000, polling: 50 }).then(async () => {
      half = await page.evaluate(() => document.getElementById('loadingText').textContent);
      await page.screenshot({ path: path.join(out, 'loading-half.png') });
    }).catch(() => {});
    const cold = await visitFigures(page);
    await page.screenshot({ path: path.join(out, 'first-frame-throttled.png') });
    // The second download (clip, music, the fight's sounds), after the first frame.
    await page.waitForFunction(() => Module.marks.later > 0, null, { timeout: 60000 }).catch(() => {});
    cold.marks = await page.evaluate(() => Module.marks);
    // The offline copy in place: what the first visit costs in all.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    });
    await sleep(300);
    const firstBytes = sent.bytes - before;
    const coldWall = Date.now() - started;

    const beforeSecond = sent.bytes;
    await page.goto(url, { waitUntil: 'commit' });
    const warm = await visitFigures(page);
    await sleep(300);
    const secondBytes = sent.bytes - beforeSecond;

    const size = JSON.parse(fs.readFileSync(path.join(site, 'size.json'), 'utf8'));
    const marks = (m) => Object.entries(m).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', ');
    console.log(`     throttled first visit, ms after navigation: ${marks(cold.marks)}, first frame ${cold.frame.toFixed(0)}`);
    console.log(`     throttled return visit, ms after navigation: ${marks(warm.marks)}, first frame ${warm.frame.toFixed(0)}`);
    figure('throttled first visit: the loading picture with its bar', cold.progress > 0 && cold.progress <= THROTTLED_PICTURE_GOAL_MS,
          `first progress ${cold.progress.toFixed(0)} ms (goal ${THROTTLED_PICTURE_GOAL_MS} ms)` +
          (half ? `; "${half}" at the half-way screenshot` : ''));
    figure('throttled first visit: the first frame', cold.frame <= THROTTLED_FIRST_FRAME_GOAL_MS,
          `${cold.frame.toFixed(0)} ms (goal ${THROTTLED_FIRST_FRAME_GOAL_MS} ms; ${(coldWall / 1000).toFixed(1)} s in all)`);
    figure('throttled return visit: the first frame', warm.frame <= THROTTLED_RETURN_GOAL_MS,
          `${warm.frame.toFixed(0)} ms, first progress ${warm.progress.toFixed(0)} ms (goal ${THROTTLED_RETURN_GOAL_MS} ms)`);
    figure('throttled first visit: what the first frame waits for', cold.marks.later > cold.frame,
           `${kb(size.firstBrBytes)} brotli of the ${kb(size.brBytes)} build; the clip, the music and the fight's ` +
           `sounds (${kb(size.brBytes - size.firstBrBytes)} with the icons) arrive ` +
           `${((cold.marks.later - cold.frame) / 1000).toFixed(1)} s after the first frame (goal: after it)`);
    check('a first visit downloads each file once', firstBytes <= size.brBytes * 1.02,
          `${kb(firstBytes)} sent (the build is ${kb(size.brBytes)} brotli; goal: no more than that)`);
    check('a second visit downloads next to nothing', secondBytes <= 8 * 1024,
          `${kb(secondBytes)} sent (goal: at most 8 KB, the service worker's check)`);
  } finally {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

// Hidden, the page's sound stops: the audio context is suspended and its clock stands still;
// shown again, it runs. Headless chromium never hides a page (not for a tab in front, a minimised
// window or a frozen page), so the page is told it is hidden as the browser would tell it: its
// visibility reads "hidden" and the event goes to its listeners; the sound is the real one.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
async function hiddenSound(page) {
  await setHidden(page, true);
  await sleep(200);
  const hidden = await page.evaluate(async () => {
    const c = Module.SDL2.audioContext;
    const t0 = c.currentTime;
    await new Promise((r) => setTimeout(r, 400));
    return { state: c.state, advanced: c.currentTime - t0 };
  });
  await setHidden(page, false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 }).catch(() => {});
  const shown = await page.evaluate(() => Module.SDL2.audioContext.state);
  check('no sound while the page is hidden',
        hidden.state === 'suspended' && hidden.advanced === 0 && shown === 'running',
        `hidden: audio ${hidden.state}, its clock moved ${(hidden.advanced * 1000).toFixed(0)} ms in 400 ms ` +
        `(goal: suspended, 0 ms); shown again: ${shown}`);
}

// The notice banner's text, or '' while it is hidden.
async function notice(page) {
  const o = await page.evaluate(() => Module.ringfight.object('NoticeBanner/NoticeStrip/NoticeText'));
  return o.found && o.shown ? o.text : '';
}

// A full storage: the copy fails, is tried again, and the banner says so; with room again, the
// next try goes through and the banner goes. The browser's own quota override (DevTools) lets
// these small copies through in a page that has been running a while, so the storage answers as
// a full one does: every put refused with QuotaExceededError.
async function quotaCheck(context, url) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.__storageFull) throw new DOMException('the quota is used up', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await page.goto(url);
  await visitFigures(page);
  const failuresBefore = await page.evaluate(() => Module.ringfightSaveFailures);
  await page.evaluate(() => {
    window.__storageFull = true;
    Module.ringfight.setSaveInt('WebQuotaCheck', 1);
  });
  await page.waitForFunction((n) => Module.ringfightSaveFailures > n, failuresBefore, { timeout: 5000 }).catch(() => {});
  await sleep(200);
  const told = await notice(page);
  const problem = await page.evaluate(() => Module.ringfightSaveProblem);
  await page.evaluate(() => { window.__storageFull = false; });
  // Tried again within a few seconds (the first retries come after 1 s, then 2 s, 4 s...).
  await page.waitForFunction(() => Module.ringfightSaveProblem === 0 && Module.ringfightSaveIdle(), null,
                             { timeout: 20000 }).catch(() => {});
  await sleep(200);
  const after = await notice(page);
  const kept = await page.evaluate(() => `${Module.ringfightSaveCopies} copies, ${Module.ringfightSaveFailures} failed`);
  await page.reload();
  await visitFigures(page);
  const reread = await page.evaluate(() => Module.ringfight.saveInt('WebQuotaCheck'));
  await page.close();
  check('a full storage is told, tried again and then kept',
        problem === 1 && /存储空间已满|storage is full/.test(told) && after === '' && reread === 1,
        `banner "${told.replace(/\n/g, ' ')}"; with room again: ${after ? `"${after}"` : 'banner gone'}, ${kept}, ` +
        `the value ${reread === 1 ? 'kept' : 'lost'} over a reload`);
}

// Hidden or left, the page copies the save at once: a copy that failed (storage refusing) waits
// longer for each next try (1 s, 2 s, 4 s...), but a page hidden, or left, in that time makes it
// then and there.
async function leavingCopies(context, url) {
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.__refuse) throw new DOMException('refused', 'UnknownError');
        return put.apply(this, args);
      };
    });
    await page.goto(url);
    await visitFigures(page);
    // The opening clip tapped away first: its end is saved, and that copy must not be taken for
    // one the page made when it was hidden.
    const phone = new Phone(page);
    await phone.until('the opening clip', async () => (await page.evaluate(() => Module.marks.later > 0)) &&
                      (await phone.shown('StartMove')), 10000).catch(() => {});
    if (await phone.shown('StartMove')) await phone.tapCentre();
    await phone.until('the world select', async () => !(await phone.shown('StartMove')), 5000);
    await sleep(200);
    await page.waitForFunction(() => Module.ringfightSaveIdle(), null, { timeout: 5000 });
    const took = [];
    for (const [n, event] of [[1, 'visibilitychange'], [2, 'pagehide']]) {
      const failures = await page.evaluate(() => Module.ringfightSaveFailures);
      await page.evaluate((v) => {
        window.__refuse = true;
        Module.ringfight.setSaveInt('WebLeavingCheck', v);
      }, n);
      // Three tries refused (after 1 s and 2 s): the next one is 4 s away. The page goes now.
      await page.waitForFunction((f) => Module.ringfightSaveFailures >= f + 3, failures, { timeout: 10000, polling: 10 })
        .catch(() => {});
      const ms = await page.evaluate(async (kind) => {
        window.__refuse = false;
        const copies = Module.ringfightSaveCopies;
        const t0 = performance.now();
        if (kind === 'pagehide') {
          window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
        } else {
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
          document.dispatchEvent(new Event('visibilitychange'));
        }
        let spent = -1;
        while (performance.now() - t0 < 3500) {
          if (Module.ringfightSaveCopies > copies && Module.ringfightSaveIdle() && Module.ringfightSaveProblem === 0) {
            spent = performance.now() - t0;
            break;
          }
          await new Promise((r) => setTimeout(r, 5));
        }
        // Shown again, whatever happened: a hidden page's game takes no frames.
        if (kind === 'pagehide') {
          window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
        } else {
          delete document.visibilityState;
          document.dispatchEvent(new Event('visibilitychange'));
        }
        return spent;
      }, event);
      took.push([event, ms]);
    }
    await page.reload();
    await visitFigures(page);
    const kept = await page.evaluate(() => Module.ringfight.saveInt('WebLeavingCheck'));
    check('a page hidden or left copies the save at once', took.every(([, ms]) => ms >= 0 && ms < 2000) && kept === 2,
          took.map(([e, ms]) => `${e}: copied ${ms >= 0 ? `${ms.toFixed(0)} ms after it` : 'not within 3.5 s'}`).join(', ') +
          ` (goal: under 2000 ms, the next try was 4000 ms away); the value ${kept === 2 ? 'kept' : `lost (${kept})`} over a reload`);
  } finally {
    await page.close();
  }
}

// Without IndexedDB the game starts and plays from memory, and the banner says so.
async function noIndexedDb(context, url) {
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    const frame = await visitFigures(page).then((f) => f.frame).catch(() => -1);
    await sleep(300);
    const told = frame > 0 ? await notice(page) : '';
    check('without IndexedDB the game plays from memory and says so',
          frame > 0 && /内存|memory/.test(told) && errors.length === 0,
          frame > 0 ? `first frame ${frame.toFixed(0)} ms; banner "${told.replace(/\n/g, ' ')}"` : `no frame ${errors.join(' | ')}`);
    if (frame <= 0) return;
    // It plays: the opening tapped away, the settings, and full screen (the browser's) from there.
    const phone = new Phone(page);
    await phone.until('the world select', async () => {
      if (await phone.shown('StartMove')) await phone.tapCentre();
      return (await phone.shown('SettingsButton')) && !(await phone.shown('StartMove'));
    }, 15000);
    if (told) await phone.tap('NoticeBanner/NoticeStrip');  // the notice goes at a tap
    await phone.tap('SettingsButton');
    await phone.until('the settings', () => phone.shown('FullScreenButton'), 5000);
    await phone.tap('FullScreenButton');
    const full = await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 3000 })
      .then(() => true, () => false);
    const caption = (await phone.object('FullScreenButton/Text')).text;
    await phone.tap('FullScreenButton');
    const left = await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 3000 })
      .then(() => true, () => false);
    check('full screen from the settings, at a tap', full && left && caption === '退出全屏',
          `full screen ${full ? 'on' : 'not on'} at the first tap (caption then "${caption}"), ` +
          `${left ? 'off' : 'still on'} at the second`);
  } finally {
    await page.close();
  }
}

// A browser killed (SIGKILL, the whole browser) while the page copies the save to IndexedDB, 20
// times over one profile: each start finds a whole save, the one before the kill or the one being
// copied, with what was saved before both. The kill lands 0-9 ms after the copy starts.
async function killDuringCopy(url) {
  const userData = fs.mkdtempSync(path.join(out, 'kills-'));
  let lost = 0, newer = 0, older = 0, before = 0, written = 0;
  const start = Date.now();
  try {
    for (let i = 0; i <= KILLS; ++i) {
      const proc = spawn(findChromium(), [...launchArgs, '--headless=new', '--no-sandbox', `--user-data-dir=${userData}`,
                                          '--remote-debugging-port=0', '--no-default-browser-check', 'about:blank'],
                         { stdio: ['ignore', 'ignore', 'pipe'] });
      const endpoint = await new Promise((resolve, reject) => {
        let text = '';
        proc.stderr.on('data', (c) => {
          text += c;
          const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
          if (m) resolve(m[1]);
        });
        proc.on('exit', () => reject(new Error('chromium exited before it listened')));
      });
      const browser = await chromium.connectOverCDP(endpoint);
      const context = browser.contexts()[0];
      const page = context.pages()[0] || (await context.newPage());
      await page.goto(url);
      await visitFigures(page);
      const found = await page.evaluate(() => ({
        copy: Module.ringfight.saveInt('WebKillCopy'), marker: Module.ringfight.saveInt('WebKillMarker'),
        problem: Module.ringfightSaveProblem || 0 }));
      if (i > 0) {
        // The save before the last write, or the one that write made: either, whole.
        const whole = found.problem === 0 && found.marker === 7;
        if (!whole || (found.copy !== written && found.copy !== before)) {
          lost++;
          console.log(`     kill ${i}: found ${JSON.stringify(found)}, expected copy ${before} or ${written}`);
        } else if (found.copy === written) {
          newer++;
        } else {
          older++;
        }
      }
      before = found.copy;
      written = i + 1;
      if (i === KILLS) {
        await browser.close().catch(() => {});
        proc.kill('SIGKILL');
        await new Promise((r) => proc.exitCode !== null || proc.signalCode !== null ? r() : proc.on('exit', r));
        break;
      }
      if (i === 0) {
        await page.evaluate(() => Module.ringfight.setSaveInt('WebKillMarker', 7));
        await page.waitForFunction(() => Module.ringfightSaveIdle(), null, { timeout: 5000 });
      }
      // The next moment of the save, and the kill while its copy runs.
      await page.evaluate(async (n) => {
        Module.ringfight.setSaveInt('WebKillCopy', n);
      }, i + 1);
      await sleep(i % 10);
      proc.kill('SIGKILL');
      await new Promise((r) => proc.exitCode !== null || proc.signalCode !== null ? r() : proc.on('exit', r));
    }
  } finally {
    await sleep(300);
    try {
      fs.rmSync(userData, { recursive: true, force: true });
    } catch {}  // a killed browser's helpers may still be closing their files
  }
  check(`a browser killed while it copies the save, ${KILLS} times`, lost === 0,
        `${lost} of ${KILLS} lost the save (goal 0); ${newer} kept the new copy, ${older} the one before; ` +
        `${((Date.now() - start) / 1000).toFixed(1)} s`);
}

// A landscape tablet: the portrait frame in the middle, the game's backdrop beside it (no black);
// a phone held sideways: "turn your phone" over the game.
async function screens(context, url) {
  const page = await context.newPage();
  try {
    await page.setViewportSize({ width: 1024, height: 768 });
    await page.goto(url);
    await visitFigures(page);
    await sleep(500);
    const tablet = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, backdrop: getComputedStyle(document.getElementById('backdrop')).backgroundImage.slice(0, 30),
               turn: getComputedStyle(document.getElementById('turn')).display };
    });
    await page.screenshot({ path: path.join(out, 'tablet-landscape.png') });
    check('a landscape tablet keeps the portrait frame with the backdrop beside it',
          Math.abs(tablet.width - 768 * 540 / 960) < 2 && Math.abs(tablet.left - (1024 - tablet.width) / 2) < 2 &&
          tablet.backdrop.startsWith('url("data:image/svg') && tablet.turn === 'none',
          `frame ${tablet.width.toFixed(0)}x${tablet.height.toFixed(0)} at x ${tablet.left.toFixed(0)}`);
    await page.setViewportSize({ width: 844, height: 390 });
    await sleep(300);
    const turn = await page.evaluate(() => ({ display: getComputedStyle(document.getElementById('turn')).display,
                                              text: document.getElementById('turn').innerText }));
    await page.screenshot({ path: path.join(out, 'phone-sideways.png') });
    check('a phone held sideways is asked to turn', turn.display === 'flex' && /Turn your phone/.test(turn.text),
          turn.text.replace(/\n/g, ' / '));
  } finally {
    await page.close();
  }
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error('no build in build/web: run make web');
  fs.mkdirSync(out, { recursive: true });
  const { server, url, sent } = await serve();
  const began = Date.now();
  await throttledVisits(url, sent).catch((e) => check('the throttled visits went through', false, e.stack || String(e)));
  const throttledSeconds = (Date.now() - began) / 1000;
  const userData = fs.mkdtempSync(path.join(out, 'profile-'));
  const browser = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(),
    headless: true,
    // This machine has no network beyond the registries: no background connections.
    args: launchArgs,
    ...phoneView,
  });
  const errors = [];
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    page.on('pageerror', (e) => errors.push(e.message));
    const warnings = [];  // the game's own log lines at warning level and above
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
      else if (/^\[(warning|error)\]/.test(m.text())) warnings.push(m.text());
    });
    const phone = new Phone(page);

    // First visit: a fresh profile, nothing cached, nothing saved.
    await page.goto(url);
    const firstMs = await phone.firstFrame();
    check('first frame on screen', firstMs <= FIRST_FRAME_BUDGET_MS,
          `${firstMs.toFixed(0)} ms after navigation (budget ${FIRST_FRAME_BUDGET_MS} ms)`);
    const stats0 = await page.evaluate(() => Module.ringfight.stats());
    check('drawn at the device pixel ratio', stats0.outputW === 1170 && stats0.outputH === 2532,
          `${stats0.outputW}x${stats0.outputH} through ${stats0.renderer}`);
    await page.screenshot({ path: path.join(out, 'select.png') });

    // The opening clip comes after the first frame; once it is here it covers the screen until it
    // has played (nothing was tapped meanwhile).
    const clipShown = await phone.until('the opening clip', async () => (await page.evaluate(() => Module.marks.later > 0)) &&
                                        (await phone.shown('StartMove')), 10000).catch(() => false);
    const later = await page.evaluate(() => Module.marks.later || -1);
    check('the opening clip arrives after the first frame and then plays over the screen',
          clipShown === true && later > firstMs,
          `first frame ${firstMs.toFixed(0)} ms, clip and music in at ${later.toFixed(0)} ms, ` +
          `the clip ${clipShown === true ? 'covering the screen' : 'not shown'}`);
    // A free equipment level paid by the sponsored clip, as on the desktop.
    await phone.until('the world select', async () => (await phone.shown('EquipmentButton')) &&
                      !(await phone.shown('StartMove')), 15000);
    const audioBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? 'open' : 'none');
    await phone.tap('EquipmentButton');
    await phone.until('the equipment screen', () => phone.shown('AdButton'), 5000);
    const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext)
      ? Module.SDL2.audioContext.state : 'none');
    check('sound starts at the first tap', audioBefore === 'none' && audioAfter === 'running',
          `audio before the first tap: ${audioBefore}, after: ${audioAfter}`);
    await hiddenSound(page);
    const gradeBefore = await phone.saveInt('EquipmentGrade0');
    await phone.tap('AdButton');
    const paid = await phone.until('the clip to pay', async () => (await phone.saveInt('EquipmentGrade0')) > gradeBefore,
                                   15000).catch(() => false);
    check('a rewarded video pays an equipment level', paid === true,
          `EquipmentGrade0 ${gradeBefore} -> ${await phone.saveInt('EquipmentGrade0')}`);
    await phone.until('the clip to close', async () => !(await phone.shown('RewardedVideoOverlay')), 5000)
      .catch(() => {});
    if (await phone.shown('CloseButton')) await phone.tap('CloseButton');

    phone.onLoadingScreen = async () => {
      phone.onLoadingScreen = null;
      await page.screenshot({ path: path.join(out, 'loading.png') });
    };
    const entered = await phone.toFight();
    check('world 1 entered by taps', entered.length > 0 && (await phone.saveInt('NowSelectWorld')) === 1,
          `tapped ${entered.join(', ')}`);

    // Three turns, timing the frames while the board, the fighter and the enemy move.
    await page.evaluate(() => {
      Module.ringfight.resetStats();
      window.__frames = [];
      const step = (t) => { window.__frames.push(t); if (window.__frames.length < 100000) requestAnimationFrame(step); };
      requestAnimationFrame(step);
    });
    const copiesBefore = await page.evaluate(() => Module.ringfightSaveCopies);
    const turns = [];
    for (let i = 0; i < 3; ++i) {
      const how = await phone.turn();
      turns.push(how);
      if (how === 'outcome') break;
    }
    const fight = await page.evaluate(() => {
      const f = window.__frames;
      const gaps = [];
      for (let i = 1; i < f.length; ++i) gaps.push(f[i] - f[i - 1]);
      gaps.sort((a, b) => a - b);
      const at = (q) => gaps.length ? gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))] : 0;
      return { stats: Module.ringfight.stats(), frames: f.length, p50: at(0.5), p95: at(0.95) };
    });
    check('three turns by taps', turns.length === 3 && turns.every((t) => t === 'turn'), turns.join(', '));
    console.log(`     fight frames: ${fight.stats.avgDrawnTickMs.toFixed(2)} ms a drawn frame on average ` +
                `(${fight.stats.drawnTicks} drawn), every tick ${fight.stats.avgTickMs.toFixed(2)} ms on average, ` +
                `${fight.stats.maxTickMs.toFixed(1)} ms at most over ${fight.stats.ticks}; animation frame interval ` +
                `${fight.p50.toFixed(1)} ms median, ${fight.p95.toFixed(1)} ms 95th percentile (goal: a drawn frame well ` +
                `within the 16.7 ms of an animation frame)`);
    await page.screenshot({ path: path.join(out, 'fight.png') });

    await phone.saveIdle();
    const saved = await phone.run();
    const copies = (await page.evaluate(() => Module.ringfightSaveCopies)) - copiesBefore;
    console.log(`     saved run: world ${saved.world}, level ${saved.level}, money ${saved.money}, ` +
                `attribute ${saved.attribute}, slot levels ${saved.slots.join(' ')}; ` +
                `${copies} copies to the browser storage during the turns, ${fight.stats.flushRequests} in all`);
    // Saving frames in a burst: one copy runs, the others wait and go as one more.
    const burst = await page.evaluate(async () => {
      const before = Module.ringfightSaveCopies;
      for (let i = 0; i < 5; ++i) Module.ringfightFlush();
      while (!Module.ringfightSaveIdle()) await new Promise((r) => setTimeout(r, 10));
      return Module.ringfightSaveCopies - before;
    });
    check('a burst of five saving frames costs two copies at most', burst >= 1 && burst <= 2, `${burst} copies`);
    check('the run is saved', saved.world === 1 && saved.slotCount === SLOTS && saved.attribute > 0,
          `persistent storage ${await page.evaluate(() => Module.ringfightPersisted)}`);

    // What the fight shows now: a resumed run takes up the fight as it stood.
    const shownBefore = { money: (await phone.object('Money/MoneyText')).text,
                          attribute: (await phone.object('Attribute/AttributeText')).text };
    // Reload: the save comes back from IndexedDB and the game resumes the run.
    await page.reload();
    const reloadMs = await phone.firstFrame();
    const restored = await phone.run();
    check('the save survives a reload', JSON.stringify(restored) === JSON.stringify(saved),
          JSON.stringify(restored));
    const reentered = await phone.toFight();
    check('the run resumes without entering a world again', reentered.length === 0,
          reentered.length ? `had to tap ${reentered.join(', ')}` : `first frame ${reloadMs.toFixed(0)} ms`);
    const money = (await phone.object('Money/MoneyText')).text;
    const attribute = (await phone.object('Attribute/AttributeText')).text;
    const resumed = await phone.run();
    check('the fight shows the saved money and attribute',
          money === shownBefore.money && attribute === shownBefore.attribute,
          `money ${money}, attribute ${attribute} (before the reload: money ${shownBefore.money}, ` +
          `attribute ${shownBefore.attribute})`);
    check('the resumed run keeps the slot levels and level',
          JSON.stringify(resumed.slots) === JSON.stringify(saved.slots) && resumed.level === saved.level,
          `slot levels ${resumed.slots.join(' ')}, level ${resumed.level}`);
    await page.screenshot({ path: path.join(out, 'resumed.png') });
    const extrasBegan = Date.now();
    await quotaCheck(browser, url);
    await leavingCopies(browser, url);
    await noIndexedDb(browser, url);
    await screens(browser, url);
    const extrasSeconds = (Date.now() - extrasBegan) / 1000;

    // Offline: the service worker's copy starts the game with no server at all.
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    const cdp = await browser.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check('can be added to the home screen', manifest.errors.length === 0 && installabilityErrors.length === 0,
          JSON.stringify([...manifest.errors, ...installabilityErrors]));
    const killsBegan = Date.now();
    await killDuringCopy(url);
    console.log(`     time: throttled visits ${throttledSeconds.toFixed(1)} s, kills ${((Date.now() - killsBegan) / 1000).toFixed(1)} s, ` +
                `quota, leaving, no IndexedDB and screens ${extrasSeconds.toFixed(1)} s`);
    server.kill();
    await browser.setOffline(true);
    await page.reload();
    const offlineMs = await phone.firstFrame().catch(() => -1);
    check('starts offline from the service worker', controlled && offlineMs > 0,
          offlineMs > 0 ? `first frame ${offlineMs.toFixed(0)} ms` : 'no frame');
    const size = JSON.parse(fs.readFileSync(path.join(site, 'size.json'), 'utf8'));
    check('download within budget', size.brBytes <= size.budgetBytes,
          `${size.brBytes} bytes brotli, ${size.gzipBytes} gzip (budget ${size.budgetBytes} brotli)`);
    check('no script errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
    check('no warnings in the game\'s log', warnings.length === 0, warnings.slice(0, 3).join(' | '));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

const runBegan = Date.now();
try {
  await main();
} catch (e) {
  check('the browser run went through', false, e.stack || String(e));
}
const failed = results.filter((r) => !r.ok).length;
if (missed.length) console.log(`     goals not reached yet: ${missed.join('; ')}`);
console.log(`     whole browser check ${((Date.now() - runBegan) / 1000).toFixed(0)} s (goal: it and the rest of CI within ` +
            `20 minutes on 2 cores; about 90 s of it here)`);
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
