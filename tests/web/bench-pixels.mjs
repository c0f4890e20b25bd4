// The frame rate at a phone's pixel ratio, with the page's render limits against the page
// drawing as it did before them (every device pixel, always multisampled), in one run: fresh
// contexts of one headless Chromium (SwiftShader), taking turns. It plays the test build
// (SITE-FOLDER/test/), whose hook counts the frames, with the first mine's machines bought.
//   node bench-pixels.mjs [SITE-FOLDER] [--runs N] [--seconds S]
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const site = resolve(args.find((a, i) => !a.startsWith('--') && !['--runs', '--seconds'].includes(args[i - 1])) ||
  new URL('../../build-web', import.meta.url).pathname);
const runs = Number(option('--runs', '3'));
const seconds = Number(option('--seconds', '5'));
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const settings = {
  capped: null,
  // Large numbers rather than Infinity, which does not survive the trip into the page.
  uncapped: { maxScale: 1e9, maxPixels: 1e15, antialiasBelowRatio: 1e9 },
};

async function measure(browser, address, limits) {
  const context = await browser.newContext(phone);
  try {
    if (limits) await context.addInitScript((l) => { window.miningRenderLimits = l; }, limits);
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForSelector('body[data-game]', { timeout: 60000 });
    await page.evaluate(() => miningTest.buy('Mine1_Quarry') && miningTest.buy('Mine1_Excavator'));
    await page.waitForTimeout(1000);
    const [frames0, t0] = await page.evaluate(() => [miningTest.frames(), performance.now()]);
    await page.waitForTimeout(seconds * 1000);
    const [frames1, t1, buffer, antialias] = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [miningTest.frames(), performance.now(), `${canvas.width}x${canvas.height}`,
        canvas.getContext('webgl2').getContextAttributes().antialias];
    });
    return { fps: ((frames1 - frames0) * 1000) / (t1 - t0), buffer, antialias };
  } finally {
    await context.close();
  }
}

const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--no-first-run', '--disable-quic', '--autoplay-policy=document-user-activation-required'],
});
const seen = { capped: [], uncapped: [] };
try {
  for (let run = 0; run < runs; ++run) {
    const order = run % 2 ? ['uncapped', 'capped'] : ['capped', 'uncapped'];
    for (const name of order) {
      const got = await measure(browser, url + 'test/index.html', settings[name]);
      seen[name].push(got);
      console.log(`run ${run + 1} ${name}: ${got.fps.toFixed(1)} frames a second, buffer ${got.buffer}, ` +
        `antialias ${got.antialias}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
const capped = median(seen.capped.map((g) => g.fps)), uncapped = median(seen.uncapped.map((g) => g.fps));
console.log(`390x844 at ratio 3, median of ${runs}: capped ${capped.toFixed(1)} fps (${seen.capped[0].buffer}), ` +
  `as before ${uncapped.toFixed(1)} fps (${seen.uncapped[0].buffer}): ${(capped / uncapped).toFixed(2)}x`);
