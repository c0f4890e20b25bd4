// The browser build in real Chromium (Debian's, headless, WebGL 2 on SwiftShader), as a phone
// plays it: touch, a portrait screen at a phone's pixel ratio, the page served on 127.0.0.1.
// It plays the test build of the page (SITE-FOLDER/test/, from scripts/build-web.sh --tests),
// whose window.miningTest reads the game.
//   node browser-test.mjs [SITE-FOLDER]     default ../../build-web; screenshots go to
//                                           SITE-FOLDER/screenshots/
// CHROMIUM points at another browser binary; by default the one on PATH.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { installSteps, phoneScreenSteps } from './install-steps.mjs';

const site = resolve(process.argv[2] || new URL('../../build-web', import.meta.url).pathname);
const shots = join(site, 'screenshots');
mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const results = [];
// Set once the page is open: what a failed step prints about the game, for a run on a machine
// nobody can look at.
let describeGame = async () => '';
async function step(name, body) {
  const began = Date.now();
  try {
    await body();
    results.push({ name, ok: true, ms: Date.now() - began });
    console.log(`ok   ${name} (${Date.now() - began} ms)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').slice(0, 6).join('\n     ')}`);
    console.log(await describeGame().catch((e) => 'the game could not be described: ' + e));
    throw error;
  }
}

// Pixels of the canvas at CSS points, read from the drawing buffer (kept after each frame).
async function samplePixels(page, points) {
  return page.evaluate((points) => {
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / canvas.clientWidth;
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return points.map(([x, y]) => Array.from(
      context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data));
  }, points);
}

function grid(width, height, step) {
  const points = [];
  for (let y = step / 2; y < height; y += step)
    for (let x = step / 2; x < width; x += step) points.push([x, y]);
  return points;
}

// The machines are painted yellow and orange; the ground, rock and sky are not.
function isMachineColour([r, g, b]) {
  return r > 150 && g > 60 && b < 120 && r - b > 90;
}

async function waitFrames(page, count) {
  const start = await page.evaluate(() => miningTest.frames());
  await page.waitForFunction((n) => miningTest.frames() >= n, start + count, { timeout: 20000 });
}

async function money(page) {
  return BigInt(await page.evaluate(() => miningTest.money()));
}

// Money and fuel together, read in one go: the tank turns each unit of fuel it burns into one
// unit of money, so the sum moves only by what was paid besides. Read apart, a second's burn
// could fall between the two reads.
async function moneyAndFuel(page) {
  const [cash, fuel] = await page.evaluate(() => [miningTest.money(), miningTest.fuel()]);
  return BigInt(cash) + BigInt(fuel);
}

// A phone held sideways: the first mine's machines fit across it.
const viewport = { width: 800, height: 450 };

async function main() {
  const { server, url } = await serve(site);
  const asRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    // Chromium's sandbox cannot start as root; every other user keeps it.
    chromiumSandbox: !asRoot,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic',
      // A phone's rule for sound: nothing plays before the player's first gesture.
      '--autoplay-policy=document-user-activation-required',
    ],
  });
  const context = await browser.newContext({
    viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  page.on('pageerror', (error) => logged.push('page error: ' + error.message));
  describeGame = async () => {
    const state = await page.evaluate(() => ({
      scene: miningTest.scene(), frames: miningTest.frames(), playSeconds: miningTest.playSeconds(),
      money: miningTest.money(), fuel: miningTest.fuel(), tank: miningTest.tank(),
    }));
    return `     game: ${JSON.stringify(state)}\n     the page's last lines:\n       ` +
      logged.slice(-40).join('\n       ');
  };
  const address = url + 'test/index.html';
  const figures = {};

  try {
    await step('the page loads and draws its first frame', async () => {
      await page.goto(address);
      await page.waitForSelector('body[data-first-frame]', { timeout: 30000 });
      // The first frame is the loading scene's; the game scene follows it. Waited for before
      // any evaluation: playwright's count as a gesture, and the game scene's sound would
      // then start running.
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      figures.firstFrameMs = await page.evaluate(() => window.miningFirstFrameMs);
      figures.gameSceneMs = await page.evaluate(() => window.miningGameMs);
      assert.equal(await page.evaluate(() => miningTest.scene()), 'Game');
      figures.loadMarks = await page.evaluate(() => {
        const marks = {};
        for (const [k, v] of Object.entries(window.miningLoadMarks)) marks[k] = Math.round(v);
        for (const e of performance.getEntriesByType('resource'))
          if (/mining_web\.(js|wasm)$/.test(e.name))
            marks[e.name.split('/').pop() + ' fetched'] = Math.round(e.responseEnd);
        return marks;
      });
      assert.equal(await page.title(), 'Mining Tycoon');
      assert.ok(await page.locator('#loading').isHidden(), 'the loading indicator is gone');
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
      // Whether sound waits for a gesture is checked on a fresh phone below: playwright's own
      // evaluations here count as gestures.
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.width, c.height];
      });
      assert.deepEqual(size, [viewport.width * 2, viewport.height * 2], 'canvas at the pixel ratio');
    });

    let machines = [];
    await step('the canvas is not blank and bought machines show their colours', async () => {
      // A new game owns nothing: the first mine is free, its excavator costs 50 of the 60.
      assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Quarry')), 'bought the mine');
      assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Excavator')), 'bought the excavator');
      await waitFrames(page, 3);
      const pixels = await samplePixels(page, grid(viewport.width, viewport.height, 40));
      const colours = new Set(pixels.map((p) => p.slice(0, 3).map((c) => c >> 4).join(',')));
      assert.ok(colours.size >= 6, `only ${colours.size} colours on the canvas`);
      machines = await page.evaluate(() => miningTest.machines());
      assert.ok(machines.length >= 1, 'the bought excavator is on screen');
      const inside = machines.filter((m) => m.x > 0 && m.y > 0 && m.x < viewport.width && m.y < viewport.height);
      assert.ok(inside.length >= 1, 'a bought machine lies inside the screen: ' + JSON.stringify(machines));
      machines = inside;
      const at = await samplePixels(page, machines.map((m) => [m.x, m.y]));
      at.forEach((pixel, i) =>
        assert.ok(isMachineColour(pixel), `${machines[i].name} at ${machines[i].x},${machines[i].y}: ${pixel}`));
      await page.screenshot({ path: join(shots, 'bought.png') });
    });

    await step('a touch tap on a bought machine pays its profit through the world; the ground and the counter pay nothing', async () => {
      // What the taps paid is the rise less the fuel burnt meanwhile.
      const paidBy = async (tap) => {
        const before = await moneyAndFuel(page);
        for (let i = 0; i < 5; ++i) {
          await tap();
          await waitFrames(page, 2);
        }
        return (await moneyAndFuel(page)) - before;
      };
      const name = machines[0].name;
      // The camera flies to a tapped machine: aim each tap at where it stands once the flight
      // has settled (a finger that the machine slides away from between press and release
      // taps nothing).
      const machineTap = async () => {
        let at = null;
        // Still across three frames (the wall clock says little on a loaded machine).
        for (let tries = 0; tries < 40; ++tries) {
          const now = (await page.evaluate(() => miningTest.machines())).find((m) => m.name === name);
          if (at && Math.abs(now.x - at.x) < 3 && Math.abs(now.y - at.y) < 3) break;
          at = now;
          await waitFrames(page, 3);
        }
        await page.touchscreen.tap(at.x, at.y);
      };
      const ground = await paidBy(() => page.touchscreen.tap(viewport.width * 0.5, viewport.height * 0.97));
      // The first tap was the gesture the sound waited for; the ambient loop plays from then.
      await page.waitForFunction(() => miningTest.audio().state === 'running', null, { timeout: 5000 });
      const sound = await page.evaluate(() => miningTest.audio());
      assert.ok(sound.playing >= 1, 'sounds playing after the first tap: ' + JSON.stringify(sound));
      figures.soundAfterTap = sound;
      const counter = await paidBy(() => page.touchscreen.tap(viewport.width * 0.5, viewport.height * 0.06));
      const profit = BigInt(machines[0].profit);
      const rise = await paidBy(machineTap);
      assert.equal(ground, 0n, 'five taps on the ground paid');
      assert.equal(counter, 0n, 'five taps on the money counter paid');
      assert.ok(profit > 0n, `${name} pays ${profit} a tap`);
      assert.equal(rise, 5n * profit, `five taps on ${name} paid`);
      // The world's tap shows what it paid where the finger was.
      const messages = await page.evaluate(() => miningTest.profitMessages());
      assert.ok(messages.some((m) => m.text === '$ ' + profit), 'profit texts: ' + JSON.stringify(messages));
      figures.tapRise = String(rise);
      await page.screenshot({ path: join(shots, 'tapped.png') });
    });

    await step('a touch drag scrolls the scroll camera and the picture, and pays nothing', async () => {
      const points = grid(viewport.width, viewport.height, 20);
      // Let a flight to the tapped machine settle first.
      await page.waitForTimeout(1500);
      const before = await samplePixels(page, points);
      const scrollBefore = await page.evaluate(() => miningTest.scroll());
      const paidBefore = await moneyAndFuel(page);
      // The finger moves toward the side with more room: the camera goes the other way.
      const toLeft = scrollBefore.right - scrollBefore.x > scrollBefore.x - scrollBefore.left;
      const cdp = await context.newCDPSession(page);
      const y = viewport.height * 0.6;
      const [from, to] = toLeft ? [560, 240] : [240, 560];
      const stride = toLeft ? -10 : 10;
      let sawScroll = false;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from, y }] });
      for (let x = from + stride; toLeft ? x >= to : x <= to; x += stride) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
        await page.waitForTimeout(16);
        sawScroll ||= (await page.evaluate(() => miningTest.scroll())).inScroll;
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForTimeout(1000);
      const scrollAfter = await page.evaluate(() => miningTest.scroll());
      const after = await samplePixels(page, points);
      const changed = after.filter((p, i) => p.some((c, k) => Math.abs(c - before[i][k]) > 24)).length;
      const moved = scrollAfter.x - scrollBefore.x;
      assert.ok(sawScroll, 'the scroll camera counted the drag as a scroll');
      assert.ok(toLeft ? moved > 1 : moved < -1, `the camera moved ${moved} for a drag ${toLeft ? 'left' : 'right'}`);
      assert.ok(scrollAfter.x >= scrollAfter.left - 1e-3 && scrollAfter.x <= scrollAfter.right + 1e-3,
        'the camera stays inside its range: ' + JSON.stringify(scrollAfter));
      assert.ok(!scrollAfter.inScroll, 'the scroll ended with the glide');
      assert.ok(changed > points.length * 0.1, `${changed} of ${points.length} points changed`);
      const paid = (await moneyAndFuel(page)) - paidBefore;
      assert.equal(paid, 0n, 'the drag paid');
      figures.dragMoved = moved.toFixed(2);
      await page.screenshot({ path: join(shots, 'dragged.png') });
    });

    await step('the overlay shows the money', async () => {
      const shown = await page.evaluate(() => miningTest.moneyCounter());
      assert.ok(/\d/.test(shown), `the counter says "${shown}"`);
      // The counter's yellow figures on its dark panel, at the top centre.
      const panel = await samplePixels(page, grid(300, 50, 4).map(([x, y]) => [x + viewport.width / 2 - 150, y + 5]));
      const dark = panel.filter(([r, g, b]) => r < 90 && g < 90 && b < 110).length;
      const figure = panel.filter(([r, g, b]) => r > 200 && g > 160 && b < 140).length;
      assert.ok(dark > panel.length * 0.3, `${dark} of ${panel.length} panel points dark`);
      assert.ok(figure > 5, `${figure} of ${panel.length} panel points in the figures' yellow`);
      figures.moneyCounter = shown;
      await page.screenshot({ path: join(shots, 'counter.png') });
    });

    await step('touch taps on the bar open the fuel sheet, fill the tank and close it again', async () => {
      const tap = async (name) => {
        const at = await page.evaluate((n) => miningTest.ui(n), name);
        assert.ok(at, name + ' is on screen');
        await page.touchscreen.tap(at.x, at.y);
      };
      // What the machines burn a second, read while the site's camera still shows them.
      const perSecond = (await page.evaluate(() => miningTest.machines()))
        .reduce((sum, m) => sum + BigInt(m.profit), 0n);
      assert.ok(perSecond > 0n, 'the bought machines burn fuel');
      await tap('FuelButton');
      await page.waitForFunction(() => miningTest.ui('FuelFillButton') !== null, null, { timeout: 20000 });
      await waitFrames(page, 40);
      await page.screenshot({ path: join(shots, 'fuel-sheet.png') });
      // The machines burn fuel every second: the tank is below full by now.
      await page.waitForFunction(() => BigInt(miningTest.fuel()) < BigInt(miningTest.tank()), null, { timeout: 20000 });
      // The tank is full in the frame of the tap, but the next second's burn may come in that
      // same frame on a slow machine: a fill is fuel that rose, to within a few seconds' burn
      // of the top.
      const fuelBefore = BigInt(await page.evaluate(() => miningTest.fuel()));
      await tap('FuelFillButton');
      await page.waitForFunction((before) => BigInt(miningTest.fuel()) > BigInt(before),
        String(fuelBefore), { timeout: 20000 });
      const [filled, tank] = await page.evaluate(() => [miningTest.fuel(), miningTest.tank()]);
      assert.ok(BigInt(filled) >= BigInt(tank) - 5n * perSecond,
        `the tank holds ${filled} of ${tank} after the fill (${fuelBefore} before, ${perSecond} a second)`);
      await tap('FuelWindowClose');
      await page.waitForFunction(() => miningTest.ui('FuelFillButton') === null, null, { timeout: 20000 });
      await tap('ShopButton');
      await page.waitForFunction(() => miningTest.ui('ShopMine1_ExcavatorBuyButton') !== null, null, { timeout: 20000 });
      await waitFrames(page, 40);
      await page.screenshot({ path: join(shots, 'shop-sheet.png') });
      await tap('ShopButton');
      await page.waitForFunction(() => miningTest.ui('ShopMine1_ExcavatorBuyButton') === null, null, { timeout: 20000 });
    });

    await step('a reload keeps the money and the machine', async () => {
      const kept = await money(page);
      await page.reload();
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the tab plays on');
      const now = await money(page);
      assert.ok(now >= kept, `money ${now} after the reload, ${kept} before`);
      assert.ok(/\d/.test(await page.evaluate(() => miningTest.moneyCounter())), 'the counter shows it');
      assert.ok(await page.evaluate(() => miningTest.machines().some((m) => m.name === 'Mine1_Excavator')),
        'the excavator is still bought');
    });

    await step('an hour hidden is paid when the page shows again', async () => {
      // The offline clock reports only after its first seconds of play (game time, which a
      // loaded machine's slow frames make run behind the wall).
      await page.waitForFunction(() => miningTest.playSeconds() >= 2.5 && miningTest.frames() > 20,
        null, { timeout: 20000 });
      const setHidden = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        Object.defineProperty(document, 'visibilityState', {
          configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const frames = await page.evaluate(() => miningTest.frames());
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => miningTest.frames()), frames, 'no frames while hidden');
      // Away, every bought machine's profit a second is paid from the tank until it runs dry.
      await page.evaluate(() => miningTest.fillTank());
      const perSecond = (await page.evaluate(() => miningTest.machines()))
        .reduce((sum, m) => sum + BigInt(m.profit), 0n);
      const tank = BigInt(await page.evaluate(() => miningTest.fuel()));
      const before = await money(page);
      await page.evaluate(() => miningTest.moveClock(3600));
      await setHidden(false);
      await waitFrames(page, 5);
      const owed = tank < perSecond * 3600n ? tank : perSecond * 3600n;
      const rise = (await money(page)) - before;
      assert.ok(tank >= 100n, `the filled tank holds ${tank}`);
      // At most a few seconds of play besides, at the same rate.
      assert.ok(rise >= owed && rise <= owed + 5n * perSecond,
        `the hour away paid ${rise}; the tank held ${tank}, the machines make ${perSecond} a second`);
      figures.awayRise = String(rise);
    });

    await step('a second tab says the game is open elsewhere', async () => {
      const second = await context.newPage();
      await second.goto(address);
      await second.waitForSelector('body[data-game]', { timeout: 30000 });
      assert.equal(await second.evaluate(() => miningTest.saveStatus()), 'elsewhere');
      await second.waitForSelector('#notice:not([hidden])', { timeout: 15000 });
      const notice = await second.locator('#notice').textContent();
      assert.match(notice, /open in another tab/);
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the first tab keeps saving');
      await second.screenshot({ path: join(shots, 'second-tab.png') });
      await second.close();
    });

    await step('a phone\'s first tap starts the sound and asks to notify, and nothing before it does', async () => {
      // A fresh phone, read only through evaluations that are no gesture (playwright's own
      // count as one, and the page would then be allowed sound without any tap).
      const phone = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      try {
        const tab = await phone.newPage();
        const cdp = await phone.newCDPSession(tab);
        const quiet = async (expression) => {
          const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
            expression, returnByValue: true, awaitPromise: true, userGesture: false,
          });
          if (exceptionDetails) throw new Error(expression + ': ' + JSON.stringify(exceptionDetails));
          return result.value;
        };
        await tab.goto(address);
        for (let tries = 0; !(await quiet('document.body.dataset.game === "yes"')); ++tries) {
          assert.ok(tries < 300, 'no first frame');
          await new Promise((done) => setTimeout(done, 100));
        }
        await quiet(`window.asked = [];
          Notification.requestPermission = () => {
            asked.push(navigator.userActivation.isActive);
            return Promise.resolve('default');
          }`);
        // Filling the tank schedules the dry-tank reminder, which wants the permission.
        assert.ok(await quiet(`miningTest.buy('Mine1_Quarry') && miningTest.buy('Mine1_Excavator')`));
        await quiet('miningTest.fillTank()');
        const due = await quiet(`JSON.parse(localStorage.getItem('mining-tycoon/notification')).fireAtMs - Date.now()`);
        assert.ok(due > 5000, `the reminder is due in ${due} ms`);
        assert.equal(await quiet('navigator.userActivation.hasBeenActive'), false, 'no gesture yet');
        // The page makes no AudioContext before the first gesture (OpenAlAudio::OpenAtFirstGesture).
        assert.equal((await quiet('miningTest.audio()')).state, 'none');
        assert.deepEqual(await quiet('asked'), [], 'asked for the permission without a gesture');
        await tab.touchscreen.tap(viewport.width * 0.5, viewport.height * 0.97);
        await tab.waitForFunction(() => miningTest.audio().state === 'running', null, { timeout: 15000 });
        assert.deepEqual(await quiet('asked'), [true], 'asked once, inside the tap');
      } finally {
        await phone.close();
      }
    });

    await step('a reminder fires while the page is open, and one due while it was closed is not shown late', async () => {
      const origin = new URL(url).origin;
      const phone = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      try {
        await phone.grantPermissions(['notifications'], { origin });
        const tab = await phone.newPage();
        const said = [];
        tab.on('console', (message) => said.push(message.text()));
        tab.on('pageerror', (error) => said.push('page error: ' + error.message));
        // The reminder is put in place as the document starts, due that long after it: a
        // loaded machine's slow reload then cannot make a reminder due before the page read it.
        await tab.addInitScript(() => {
          const planned = sessionStorage.getItem('planted-reminder');
          if (!planned) return;
          sessionStorage.removeItem('planted-reminder');
          const pending = JSON.parse(planned);
          pending.fireAtMs += Date.now();
          localStorage.setItem('mining-tycoon/notification', JSON.stringify(pending));
        });
        const gameShown = () => tab.waitForSelector('body[data-game]', { timeout: 30000 }).catch(async (error) => {
          const problem = await tab.evaluate(() => document.getElementById('problem').hidden ? ''
            : document.getElementById('problem-text').textContent).catch(() => '');
          throw new Error(`${error.message}\n     the tab's problem: "${problem}"; its last lines:\n       ` +
            said.slice(-30).join('\n       '));
        });
        const open = async (pending) => {
          said.length = 0;
          await tab.evaluate((pending) => sessionStorage.setItem('planted-reminder', JSON.stringify(pending)), pending);
          await tab.reload();
          await gameShown();
        };
        await tab.goto(address);
        await gameShown();
        // A new game has an empty tank and sends no reminder of its own.
        // Due well after the page has read it: a few times as long as the first load took.
        const lead = Math.max(5000, Math.round(3 * figures.gameSceneMs));
        await open({ title: 'Soon', text: 'due while open', fireAtMs: lead });
        await tab.waitForFunction(() => Module.mtNotifications.shown.length === 1, null, { timeout: lead + 20000 });
        assert.ok(said.some((line) => line === 'notification: shown: Soon'), said.join('\n'));
        assert.equal(await tab.evaluate(() => localStorage.getItem('mining-tycoon/notification')), null);

        await open({ title: 'Late', text: 'due while closed', fireAtMs: -60000 });
        await tab.waitForTimeout(500);
        assert.ok(said.some((line) => /came due while the page was closed; not shown late/.test(line)), said.join('\n'));
        assert.ok(!said.some((line) => /shown.*Late/.test(line)), 'the late reminder was shown');

        // Where a page cannot construct one (Chrome on Android), its service worker shows it.
        await tab.evaluate(() => navigator.serviceWorker.register('service-worker.js'));
        await tab.evaluate(() => navigator.serviceWorker.ready);
        await tab.evaluate(() => {
          window.Notification = new Proxy(window.Notification, {
            construct() { throw new TypeError('Illegal constructor'); },
          });
          Module.mtShowNotification({ title: 'Worker', text: 'shown by the worker', fireAtMs: Date.now() });
        });
        await tab.waitForFunction(async () =>
          (await (await navigator.serviceWorker.ready).getNotifications()).some((n) => n.title === 'Worker'),
          null, { timeout: 15000, polling: 200 });
      } finally {
        await phone.close();
      }
    });

    await installSteps({ browser, url, site, step, shots });
    await phoneScreenSteps({ browser, url, step, shots });

    await step('a browser without WebGL 2 or without wasm is told so instead of loading', async () => {
      const cases = [
        ['no WebGL 2', () => {
          const original = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
          };
        }, /no WebGL 2/],
        ['no wasm', () => { delete window.WebAssembly; }, /cannot run WebAssembly/],
      ];
      for (const [name, take, says] of cases) {
        const old = await browser.newContext({ viewport });
        try {
          await old.addInitScript(take);
          const tab = await old.newPage();
          await tab.goto(address);
          await tab.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
          assert.match(await tab.locator('#problem-text').textContent(), says, name);
          assert.ok(await tab.locator('#loading').isHidden(), name + ': the loading indicator is gone');
          assert.equal(await tab.evaluate(() => typeof window.Module), 'undefined', name + ': the game started');
          await tab.screenshot({ path: join(shots, name.replace(/ /g, '-') + '.png') });
        } finally {
          await old.close();
        }
      }
    });

    await step('without workers, or with a worker that cannot send the module, the page compiles the wasm itself', async () => {
      const cases = [
        ['no workers', () => { delete window.Worker; }],
        // A worker that answers with no module, as one that cannot post it back would.
        ['no module posted', () => {
          window.Worker = class {
            constructor() { setTimeout(() => this.onmessage && this.onmessage({ data: { error: 'DataCloneError' } }), 10); }
            terminate() {}
          };
        }],
      ];
      for (const [name, take] of cases) {
        const other = await browser.newContext({ viewport });
        try {
          await other.addInitScript(take);
          const tab = await other.newPage();
          const said = [];
          tab.on('console', (message) => said.push(message.text()));
          await tab.goto(address);
          await tab.waitForSelector('body[data-game]', { timeout: 30000 });
          assert.equal(await tab.evaluate(() => miningTest.scene()), 'Game', name);
          if (name === 'no module posted')
            assert.ok(said.some((line) => /compiled on the page: DataCloneError/.test(line)), said.join('\n'));
        } finally {
          await other.close();
        }
      }
    });

    await step('the frame cost in the browser, and the same frames in the page and natively', async () => {
      await page.evaluate(() => miningTest.frameMs());
      await page.waitForTimeout(3000);
      figures.frameMs = await page.evaluate(() => miningTest.frameMs());
      // The same program (the playable scene on the recording renderer, everything bought)
      // as a page and as the native build next to this one, when there is one: a figure, not
      // a pass mark, since the machine's load moves both.
      // The mean: a page's clock counts in steps of 0.1 ms, which a single frame's time would
      // round to, but not 2,000 frames' total.
      const mean = (lines) => {
        const found = lines.join('\n').match(/mean ([\d.]+) us/);
        return found ? Number(found[1]) : null;
      };
      const bench = await context.newPage();
      await bench.goto(url + 'bench/frames.html?frames=2000');
      await bench.waitForFunction(() => window.framesReport, null, { timeout: 60000 });
      const report = await bench.evaluate(() => window.framesReport);
      await bench.close();
      assert.equal(report.code, 0, report.lines.join('\n'));
      figures.pageFrameMeanUs = mean(report.lines);
      assert.ok(figures.pageFrameMeanUs > 0, report.lines.join('\n'));
      const native = resolve(site, '../build/apps/mining_frames');
      if (existsSync(native)) {
        const out = execFileSync(native, ['--bench-frames', '2000'], { encoding: 'utf8' });
        figures.nativeFrameMeanUs = mean(out.split('\n'));
        figures.pageAgainstNative = Number((figures.pageFrameMeanUs / figures.nativeFrameMeanUs).toFixed(2));
      }
    });
  } finally {
    const errors = logged.filter((line) => /page error|\[ERROR\]/.test(line));
    if (errors.length) console.log('page errors:\n  ' + errors.join('\n  '));
    console.log('figures: ' + JSON.stringify(figures));
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  if (failed) process.exit(1);
  console.log(`browser test: ${results.length} steps passed; screenshots in ${shots}`);
}

main().catch(() => process.exit(1));
