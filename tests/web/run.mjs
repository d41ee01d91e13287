// The browser build on a phone: serves build/web on 127.0.0.1 and plays it in headless chromium
// (Debian's, driven by playwright-core; no browser is downloaded) at 390x844 CSS pixels, device
// pixel ratio 3, touch. A player's way through: the first frame, world 1 entered by taps, three
// turns by taps on the move button, a reload that resumes the run with the saved money,
// attribute and slot levels, then a reload without a network (the service worker's copy).
// Prints what it measured and closes with "web: N passed, N failed"; exits non-zero on a failure.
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

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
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
    const server = spawn('/usr/bin/python3', [path.join(root, 'web/serve.py'), '--dir', site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, url: m[0] });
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
    const ratio = await this.page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
    await this.page.touchscreen.tap((o.x + o.w / 2) / ratio, (o.y + o.h / 2) / ratio);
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

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error('no build in build/web: run make web');
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await serve();
  const userData = fs.mkdtempSync(path.join(out, 'profile-'));
  const browser = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(),
    headless: true,
    // This machine has no network beyond the registries: no background connections.
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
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

    // A free equipment level paid by the sponsored clip, as on the desktop.
    // The opening clip covers the screen until it has played.
    await phone.until('the world select', async () => (await phone.shown('EquipmentButton')) &&
                      !(await phone.shown('StartMove')), 15000);
    const audioBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? 'open' : 'none');
    await phone.tap('EquipmentButton');
    await phone.until('the equipment screen', () => phone.shown('AdButton'), 5000);
    const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext)
      ? Module.SDL2.audioContext.state : 'none');
    check('sound starts at the first tap', audioBefore === 'none' && audioAfter === 'running',
          `audio before the first tap: ${audioBefore}, after: ${audioAfter}`);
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
                `${fight.p50.toFixed(1)} ms median, ${fight.p95.toFixed(1)} ms 95th percentile`);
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
          money === String(saved.money) && attribute === String(saved.attribute),
          `money ${money}, attribute ${attribute}`);
    check('the resumed run keeps the slot levels and level',
          JSON.stringify(resumed.slots) === JSON.stringify(saved.slots) && resumed.level === saved.level,
          `slot levels ${resumed.slots.join(' ')}, level ${resumed.level}`);
    await page.screenshot({ path: path.join(out, 'resumed.png') });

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
    server.kill();
    await browser.setOffline(true);
    await page.reload();
    const offlineMs = await phone.firstFrame().catch(() => -1);
    check('starts offline from the service worker', controlled && offlineMs > 0,
          offlineMs > 0 ? `first frame ${offlineMs.toFixed(0)} ms` : 'no frame');
    const size = JSON.parse(fs.readFileSync(path.join(site, 'size.json'), 'utf8'));
    check('download within budget', size.gzipBytes <= size.budgetBytes,
          `${size.gzipBytes} bytes gzip (budget ${size.budgetBytes})`);
    check('no script errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
    check('no warnings in the game\'s log', warnings.length === 0, warnings.slice(0, 3).join(' | '));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  check('the browser run went through', false, e.stack || String(e));
}
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
