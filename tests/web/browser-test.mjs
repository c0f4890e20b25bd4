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
import { Steps, SkipRest, phone, quickPhone, sideways } from './harness.mjs';
import { mainWalk } from './main-walk.mjs';
import { saveSteps } from './save-steps.mjs';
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
  const steps = new Steps();
  const step = (name, body) => steps.step(name, body);
  const newPhone = (profile = phone) => browser.newContext({ ...profile });
  const address = url + 'test/index.html';
  const figures = {};
  const began = Date.now();
  // A walk ends at a needed step that failed; the others go on.
  const walk = async (body) => {
    try {
      await body();
    } catch (error) {
      if (!(error instanceof SkipRest)) throw error;
      console.log('     ' + error.message);
    }
  };
  let upright = null;
  // BROWSER_TEST_ONLY=phone,sideways,saves,services plays only those parts.
  const only = (process.env.BROWSER_TEST_ONLY || '').split(',').filter(Boolean);
  const wanted = (part) => !only.length || only.includes(part);

  try {
    if (wanted('phone')) {
      // Upright, as a phone is held; its tab stays open for the frame figures at the end.
      const context = await newPhone();
      await walk(async () => {
        upright = await mainWalk(steps, { context, profile: phone, address, tag: 'phone', shots, figures });
      });
    }
    if (wanted('sideways')) {
      // Turned: what the screen's shape changes (the picture, touch, the bar). What the save
      // does is the same either way and was walked upright.
      const turned = await newPhone(sideways);
      const sidewaysFigures = {};
      await walk(async () => {
        await (await mainWalk(steps, {
          context: turned, profile: sideways, address, tag: 'sideways', shots, figures: sidewaysFigures,
          saves: false,
        })).page.close();
      });
      figures.sideways = { tenTapsPaid: sidewaysFigures.tenTapsPaid, dragMoved: sidewaysFigures.dragMoved };
      await turned.close();
    }
    if (wanted('saves')) {
      const saves = await newPhone(quickPhone);
      await walk(() => saveSteps(steps, {
        context: saves, address, shots, figures,
        makeContext: async (init) => {
          const other = await newPhone(quickPhone);
          await other.addInitScript(init);
          return other;
        },
      }));
      await saves.close();
    }
    if (wanted('services')) {
      await step('a phone\'s first tap starts the sound and asks to notify, and nothing before it does', async () => {
        // A fresh phone, read only through evaluations that are no gesture (playwright's own
        // count as one, and the page would then be allowed sound without any tap).
        const fresh = await newPhone(quickPhone);
        try {
          const tab = await fresh.newPage();
          const cdp = await fresh.newCDPSession(tab);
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
          await tab.touchscreen.tap(phone.viewport.width * 0.5, phone.viewport.height * 0.97);
          await tab.waitForFunction(() => miningTest.audio().state === 'running', null, { timeout: 15000 });
          assert.deepEqual(await quiet('asked'), [true], 'asked once, inside the tap');
        } finally {
          await fresh.close();
        }
      });

      await step('a reminder fires while the page is open, and one due while it was closed is not shown late', async () => {
        const origin = new URL(url).origin;
        const fresh = await newPhone(quickPhone);
        try {
          await fresh.grantPermissions(['notifications'], { origin });
          const tab = await fresh.newPage();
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
          // (The upright walk measured it; a run without that walk counts two seconds.)
          const lead = Math.max(5000, Math.round(3 * (figures.gameSceneMs || 2000)));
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
          await fresh.close();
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
          // An older engine validates no module that uses WebAssembly's exceptions.
          ['no wasm exceptions', () => {
            const validate = WebAssembly.validate;
            WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x19) && validate(bytes);
          }, /cannot run WebAssembly/],
        ];
        for (const [name, take, says] of cases) {
          const old = await browser.newContext({ viewport: quickPhone.viewport });
          try {
            await old.addInitScript(take);
            const tab = await old.newPage();
            await tab.goto(address);
            await tab.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
            assert.match(await tab.locator('#problem-text').textContent(), says, name);
            assert.ok(await tab.locator('#loading').isHidden(), name + ': the loading indicator is gone');
            // The game's script and its wasm may load meanwhile; main must not run. Given the
            // time to: the wasm compiled and the glue script run, then two frames.
            const started = await tab.evaluate(async () => {
              if (typeof window.Module === 'undefined') return false;
              for (let i = 0; i < 100 && !(Module.run && Module.loadMarks.compiled); ++i)
                await new Promise((done) => setTimeout(done, 50));
              for (let i = 0; i < 2; ++i) await new Promise((done) => requestAnimationFrame(done));
              return !!Module.calledRun || 'main' in Module.loadMarks;
            });
            assert.equal(started, false, name + ': the game started');
            await tab.screenshot({ path: join(shots, name.replace(/ /g, '-') + '.png') });
          } finally {
            await old.close();
          }
        }
      });

      await step('the probe, the instantiation and main run with no page frame between them, on one fetch of the wasm', async () => {
        // A page frame there is one the GPU process must show before main's first call that
        // waits for it: on a software renderer, most of the start's lead over the floor.
        const other = await browser.newContext({ ...phone });
        try {
          await other.addInitScript(() => {
            window.pageFrames = [];
            const note = () => { window.pageFrames.push(performance.now()); requestAnimationFrame(note); };
            requestAnimationFrame(note);
          });
          const tab = await other.newPage();
          await tab.goto(address);
          await tab.waitForSelector('body[data-first-frame]', { timeout: 30000 });
          const seen = await tab.evaluate(() => ({
            marks: window.miningLoadMarks,
            frames: window.pageFrames,
            wasm: performance.getEntriesByType('resource').filter((e) => /mining_web\.wasm$/.test(e.name)).length,
          }));
          const { checked, main } = seen.marks;
          assert.ok(checked <= main, JSON.stringify(seen.marks));
          const between = seen.frames.filter((t) => t > checked && t < main);
          assert.deepEqual(between, [], 'page frames between the probe and main: ' + JSON.stringify(seen.marks));
          assert.equal(seen.wasm, 1, 'the preload and the compile share one fetch');
        } finally {
          await other.close();
        }
      });

      await step('a wasm served with another type, or slow to come, still starts the game', async () => {
        // The other type makes streaming fail (the bytes are fetched again and compiled whole);
        // the slow one comes after the probe has gone ahead on its own.
        const cases = [
          ['another type', async (route) => {
            const response = await route.fetch();
            await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
          }],
          ['slow', async (route) => {
            await new Promise((done) => setTimeout(done, 1500));
            await route.continue();
          }],
        ];
        for (const [name, serveWasm] of cases) {
          const other = await browser.newContext({ viewport: quickPhone.viewport });
          try {
            await other.route('**/mining_web.wasm', serveWasm);
            const tab = await other.newPage();
            await tab.goto(address);
            await tab.waitForSelector('body[data-game]', { timeout: 30000 });
            assert.equal(await tab.evaluate(() => miningTest.scene()), 'Game', name);
            const marks = await tab.evaluate(() => window.miningLoadMarks);
            assert.ok(marks.probing <= marks.checked && marks.checked <= marks.main, name + ': ' + JSON.stringify(marks));
            if (name === 'slow')
              assert.ok(marks.checked < marks.compiled, 'the probe waited for the slow wasm: ' + JSON.stringify(marks));
          } finally {
            await other.close();
          }
        }
      });

      if (upright) await step('the frame cost in the browser, and the same frames in the page and natively', async () => {
        const { page } = upright;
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
        const bench = await page.context().newPage();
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
    }
  } finally {
    const errors = (upright ? upright.logged : []).filter((line) => /page error|\[ERROR\]/.test(line));
    if (errors.length) console.log('page errors:\n  ' + errors.join('\n  '));
    console.log('figures: ' + JSON.stringify(figures));
    await browser.close();
    server.close();
  }
  const seconds = ((Date.now() - began) / 1000).toFixed(1);
  const { failed, results } = steps;
  if (failed.length) {
    console.log(`browser test: ${failed.length} of ${results.length} steps failed in ${seconds} s:\n  ` +
      failed.map((r) => r.name).join('\n  '));
    process.exit(1);
  }
  console.log(`browser test: ${results.length} steps passed in ${seconds} s; screenshots in ${shots}`);
}

main().catch((error) => {
  console.log(String(error.stack || error));
  process.exit(1);
});
