// The browser test's steps for the installed game and the phone's screen, apart from
// browser-test.mjs so each can change on its own: the web app manifest and the service worker,
// an offline start that plays, an update that is taken at the next start and keeps the save,
// and the drawing buffer at a ratio-3 phone's capped scale, with screenshots to look at.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Taps a bought machine once it stands still (the camera flies to what was tapped) and gives
// what the tap paid: the rise of money and fuel together (the tank turns fuel into money).
async function tapPays(page, name) {
  const paidSoFar = async () => {
    const [cash, fuel] = await page.evaluate(() => [miningTest.money(), miningTest.fuel()]);
    return BigInt(cash) + BigInt(fuel);
  };
  // Held upright, the phone shows less of the site: drag the machine into view first.
  const cdp = await page.context().newCDPSession(page);
  for (let drags = 0; drags < 6; ++drags) {
    const m = (await page.evaluate(() => miningTest.machines())).find((m) => m.name === name);
    const width = page.viewportSize().width;
    if (m.x > 40 && m.x < width - 40) break;
    const y = page.viewportSize().height * 0.6;
    const [from, to] = m.x >= width - 40 ? [width * 0.8, width * 0.3] : [width * 0.3, width * 0.8];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from, y }] });
    for (let i = 1; i <= 12; ++i) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: from + ((to - from) * i) / 12, y }] });
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(800);
  }
  let at = null;
  for (let tries = 0; tries < 40; ++tries) {
    const now = (await page.evaluate(() => miningTest.machines())).find((m) => m.name === name);
    if (at && Math.abs(now.x - at.x) < 3 && Math.abs(now.y - at.y) < 3) break;
    at = now;
    await page.waitForTimeout(150);
  }
  const before = await paidSoFar();
  await page.touchscreen.tap(at.x, at.y);
  const frames = await page.evaluate(() => miningTest.frames());
  await page.waitForFunction((n) => miningTest.frames() >= n, frames + 3);
  return { paid: (await paidSoFar()) - before, profit: BigInt(at.profit) };
}

async function buyFirstMachine(page) {
  assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Quarry') && miningTest.buy('Mine1_Excavator')),
    'bought the first mine and its excavator');
}

// The worker in charge of the page, once it controls it.
async function workerInCharge(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  return page.evaluate(async () => ({
    script: navigator.serviceWorker.controller.scriptURL,
    caches: await caches.keys(),
  }));
}

export async function installSteps({ browser, url, site, step, shots }) {
  const address = url + 'test/index.html';

  await step('the page is an installable app: its manifest and icons load, a service worker controls it', async () => {
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, [], 'the manifest parses');
      const data = JSON.parse(manifest.data);
      assert.equal(data.name, 'Mining Tycoon');
      assert.ok(data.short_name && data.short_name.length <= 12, 'a short name: ' + data.short_name);
      assert.equal(data.display, 'standalone');
      assert.equal(data.orientation, 'portrait');
      assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(data.background_color, /^#[0-9a-f]{6}$/);
      assert.ok(!/^\//.test(data.start_url) && !/^\//.test(data.scope), 'relative start and scope');
      // Each icon loads at the size it claims; one of them is maskable.
      const icons = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
        const response = await fetch(icon.src);
        const bitmap = await createImageBitmap(await response.blob());
        return { ...icon, loaded: `${bitmap.width}x${bitmap.height}`, type: response.headers.get('content-type') };
      })), data.icons);
      for (const icon of icons) assert.equal(icon.loaded, icon.sizes, icon.src);
      assert.ok(icons.some((i) => i.sizes === '192x192'), '192 px');
      assert.ok(icons.some((i) => i.sizes === '512x512' && i.purpose === 'any'), '512 px');
      assert.ok(icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
      const worker = await workerInCharge(page);
      assert.match(worker.script, /\/test\/service-worker\.js$/);
      assert.equal(worker.caches.filter((name) => name.includes('/test/')).length, 1, JSON.stringify(worker.caches));
      // What Chromium itself says stands between this page and an install.
      // A test's browser context is off the record, which Chromium names as the one obstacle.
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      const obstacles = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
      assert.deepEqual(obstacles, [], 'installable: ' + JSON.stringify(installabilityErrors));

      await step('offline, the page starts from its copy: the game scene arrives and a tap pays', async () => {
        await buyFirstMachine(page);
        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('body[data-game]', { timeout: 30000 });
        // Anything the worker does not keep goes to the network, which is not there.
        assert.equal(await page.evaluate(() => fetch('not-kept.txt').then(() => 'online', () => 'offline')), 'offline');
        assert.ok(await page.evaluate(() => miningTest.machines().some((m) => m.name === 'Mine1_Excavator')),
          'the save was read offline');
        const { paid, profit } = await tapPays(page, 'Mine1_Excavator');
        assert.ok(profit > 0n);
        assert.equal(paid, profit, 'one tap paid');
        await page.screenshot({ path: join(shots, 'offline.png') });
        await context.setOffline(false);
      });
    } finally {
      await context.close();
    }
  });

  await step('a new build is fetched in the background, taken at the next start, and the save is kept', async () => {
    // A copy of the site to change, as a deploy would.
    const folder = mkdtempSync(join(tmpdir(), 'mining-update-'));
    cpSync(join(site, 'test'), join(folder, 'game'), { recursive: true });
    const served = await serve(folder);
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      const at = served.url + 'game/';
      await page.goto(at);
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      const first = await workerInCharge(page);
      await buyFirstMachine(page);
      const save = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('mining-tycoon/save/')).length);
      assert.ok(save > 0, 'something is saved');
      // The next build: a changed page script, its hash and the version in the worker.
      const gameJs = join(folder, 'game', 'game.js');
      writeFileSync(gameJs, readFileSync(gameJs, 'utf8') + '\nwindow.miningBuild = "next";\n');
      const integrity = 'sha256-' + createHash('sha256').update(readFileSync(gameJs)).digest('base64');
      const workerFile = join(folder, 'game', 'service-worker.js');
      const worker = readFileSync(workerFile, 'utf8')
        .replace(/(var VERSION = ")([^"]+)"/, '$1$2-next"')
        .replace(/("url": "game\.js",\s*"integrity": ")[^"]+"/, `$1${integrity}"`);
      writeFileSync(workerFile, worker);
      // This start still runs the build it had, while the next one installs behind it.
      await page.reload();
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.miningBuild), undefined, 'the old build ran this start');
      // Installed and in charge: its copy is the only one left.
      for (let tries = 0; ; ++tries) {
        const kept = (await page.evaluate(() => caches.keys())).filter((k) => k.includes('/game/'));
        if (kept.length === 1 && kept[0].endsWith('-next')) break;
        assert.ok(tries < 150, 'the new build was not taken in 30 s: ' + kept);
        await page.waitForTimeout(200);
      }
      await page.reload();
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.miningBuild), 'next', 'the next start runs the new build');
      const caches = await page.evaluate(() => caches.keys());
      assert.deepEqual(caches.filter((k) => k.includes('/game/')).length, 1, 'the old copy is gone: ' + caches);
      assert.notDeepEqual(caches, first.caches);
      assert.ok(await page.evaluate(() => miningTest.machines().some((m) => m.name === 'Mine1_Excavator')),
        'the excavator is still bought');
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
    } finally {
      await context.close();
      served.server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
}

export async function phoneScreenSteps({ browser, url, step, shots }) {
  await step('a phone at ratio 3 draws at twice its CSS pixels without multisampling; the text stays sharp', async () => {
    const context = await browser.newContext(phone);
    try {
      // The loading scene shows for a fifth of a second: its first frame is copied off the
      // drawing buffer (kept after each frame) the moment the page marks it.
      await context.addInitScript(() => {
        new MutationObserver((changes, observer) => {
          if (!document.body || !document.body.dataset.firstFrame) return;
          observer.disconnect();
          window.loadingFrame = document.getElementById('canvas').toDataURL('image/png');
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-first-frame'] });
      });
      const page = await context.newPage();
      await page.goto(url + 'test/index.html');
      await page.waitForFunction(() => window.loadingFrame, null, { timeout: 30000 });
      const loading = await page.evaluate(() => window.loadingFrame);
      writeFileSync(join(shots, 'phone-loading.png'), Buffer.from(loading.split(',')[1], 'base64'));
      await page.waitForSelector('body[data-game]', { timeout: 30000 });
      await buyFirstMachine(page);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, 'phone-game.png') });
      const drawn = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return { size: [canvas.width, canvas.height],
          antialias: canvas.getContext('webgl2').getContextAttributes().antialias };
      });
      assert.deepEqual(drawn.size, [780, 1688], 'the drawing buffer at 2x the CSS pixels');
      assert.equal(drawn.antialias, false, 'no multisampling at ratio 3');
      // The interface follows the buffer: the money counter's panel is where the CSS layout
      // puts it, at the top, across the middle.
      const counter = await page.evaluate(() => miningTest.ui('MoneyCounter') || miningTest.ui('MoneyText'));
      if (counter) assert.ok(counter.x > 100 && counter.x < 290 && counter.y < 150, JSON.stringify(counter));
    } finally {
      await context.close();
    }
  });
}
