// The browser build in real Chromium (Debian's, headless, WebGL 2 on SwiftShader), as a phone
// plays it: touch, a portrait screen at a phone's pixel ratio, the page served on 127.0.0.1.
//   node browser-test.mjs [SITE-FOLDER]     default ../../build-web; screenshots go to
//                                           SITE-FOLDER/screenshots/
// CHROMIUM points at another browser binary; by default the one on PATH.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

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
async function step(name, body) {
  const began = Date.now();
  try {
    await body();
    results.push({ name, ok: true, ms: Date.now() - began });
    console.log(`ok   ${name} (${Date.now() - began} ms)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').slice(0, 6).join('\n     ')}`);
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
      '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
    ],
  });
  const context = await browser.newContext({
    viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  page.on('pageerror', (error) => logged.push('page error: ' + error.message));
  const address = url + 'index.html?test';
  const figures = {};

  try {
    await step('the page loads and draws its first frame', async () => {
      await page.goto(address);
      await page.waitForSelector('body[data-first-frame]', { timeout: 30000 });
      figures.firstFrameMs = await page.evaluate(() => window.miningFirstFrameMs);
      assert.equal(await page.title(), 'Mining Tycoon');
      assert.ok(await page.locator('#loading').isHidden(), 'the loading indicator is gone');
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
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

    await step('tapping a bought machine pays; tapping the ground does not', async () => {
      const machine = machines[0];
      // The tank turns each unit of fuel it burns into one unit of money as well; what the
      // taps paid is the rise less the fuel burnt meanwhile. A level-1 excavator's tap pays 2.
      const fuel = async () => BigInt(await page.evaluate(() => miningTest.fuel()));
      const tapFive = async (x, y) => {
        const before = (await money(page)) + (await fuel());
        for (let i = 0; i < 5; ++i) {
          await page.touchscreen.tap(x, y);
          await waitFrames(page, 2);
        }
        return (await money(page)) + (await fuel()) - before;
      };
      const ground = await tapFive(viewport.width / 2, viewport.height * 0.92);
      const rise = await tapFive(machine.x, machine.y);
      assert.equal(ground, 0n, 'five taps on the ground paid');
      assert.equal(rise, 10n, `five taps on ${machine.name} paid`);
      figures.tapRise = String(rise);
      await page.screenshot({ path: join(shots, 'tapped.png') });
    });

    await step('dragging the site moves the picture', async () => {
      const points = grid(viewport.width, viewport.height, 20);
      const before = await samplePixels(page, points);
      const cameraBefore = await page.evaluate(() => miningTest.cameraX());
      const cdp = await context.newCDPSession(page);
      const y = viewport.height * 0.6;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 320, y }] });
      for (let x = 310; x >= 80; x -= 10) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
        await page.waitForTimeout(16);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await waitFrames(page, 3);
      const cameraAfter = await page.evaluate(() => miningTest.cameraX());
      const after = await samplePixels(page, points);
      const changed = after.filter((p, i) => p.some((c, k) => Math.abs(c - before[i][k]) > 24)).length;
      assert.ok(cameraAfter - cameraBefore > 1, `the camera moved ${cameraAfter - cameraBefore}`);
      assert.ok(changed > points.length * 0.1, `${changed} of ${points.length} points changed`);
      await page.screenshot({ path: join(shots, 'dragged.png') });
    });

    await step('a reload keeps the money and the machine', async () => {
      const kept = await money(page);
      await page.reload();
      await page.waitForSelector('body[data-first-frame]', { timeout: 30000 });
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the tab plays on');
      const now = await money(page);
      assert.ok(now >= kept, `money ${now} after the reload, ${kept} before`);
      assert.ok(await page.evaluate(() => miningTest.machines().some((m) => m.name === 'Mine1_Excavator')),
        'the excavator is still bought');
    });

    await step('an hour hidden is paid when the page shows again', async () => {
      // The offline clock reports only after its first seconds of play.
      await page.waitForTimeout(1500);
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
      const before = await money(page);
      await page.evaluate(() => miningTest.moveClock(3600));
      await setHidden(false);
      await waitFrames(page, 5);
      const rise = (await money(page)) - before;
      // The tank's fuel runs the excavator for minutes: far more than a second of play pays.
      assert.ok(rise >= 100n, `the hour away paid ${rise}`);
      figures.awayRise = String(rise);
    });

    await step('a second tab says the game is open elsewhere', async () => {
      const second = await context.newPage();
      await second.goto(address);
      await second.waitForSelector('body[data-first-frame]', { timeout: 30000 });
      assert.equal(await second.evaluate(() => miningTest.saveStatus()), 'elsewhere');
      await second.waitForSelector('#notice:not([hidden])', { timeout: 5000 });
      const notice = await second.locator('#notice').textContent();
      assert.match(notice, /open in another tab/);
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the first tab keeps saving');
      await second.screenshot({ path: join(shots, 'second-tab.png') });
      await second.close();
    });

    await step('the frame cost in the browser', async () => {
      await page.evaluate(() => miningTest.frameMs());
      await page.waitForTimeout(3000);
      figures.frameMs = await page.evaluate(() => miningTest.frameMs());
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
