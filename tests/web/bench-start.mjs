// The page's cold start against its floor: a page built with the game's emscripten flags that
// only clears a WebGL 2 canvas once (tests/web/floor/, built here with em++). Each run is a
// fresh Chromium (headless, SwiftShader) on a fresh profile, the game and the floor taking
// turns, so a slow spell of the machine hits both. Prints each run's first frame (ms after the
// navigation began), the game scene's arrival, the medians and the ratios to the floor.
//   node bench-start.mjs [SITE-FOLDER] [--runs N] [--phone | --sideways] [--page PATH]...
// SITE-FOLDER defaults to ../../build-web; --page (repeatable) names the game's page in it
// (default index.html), so an older build copied beside it can be measured in the same run.
// --phone (default): 390x844 at ratio 3, touch; --sideways: 800x450 at ratio 2, touch.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, copyFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const positional = args.filter((a, i) => !a.startsWith('--') && !(i > 0 && ['--runs', '--page'].includes(args[i - 1])));
const site = resolve(positional[0] || new URL('../../build-web', import.meta.url).pathname);
const runs = Number(option('--runs', '8'));
const pages = args.flatMap((a, i) => (a === '--page' ? [args[i + 1]] : []));
if (!pages.length) pages.push('index.html');
const profile = args.includes('--sideways')
  ? { viewport: { width: 800, height: 450 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }
  : { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The floor, with the flags the game's page links with (apps/CMakeLists.txt), rebuilt when
// its source is newer.
function buildFloor() {
  const from = new URL('./floor/', import.meta.url).pathname;
  const to = join(site, 'floor');
  mkdirSync(to, { recursive: true });
  const out = join(to, 'floor.js');
  const source = join(from, 'floor.cpp');
  if (!existsSync(out) || statSync(out).mtimeMs < statSync(source).mtimeMs) {
    execFileSync('em++', [
      '-O3', '-std=c++20', '-fwasm-exceptions', source, '-o', out,
      '-sENVIRONMENT=web', '-sFILESYSTEM=0', '-sALLOW_MEMORY_GROWTH=1', '-sMODULARIZE=0',
      '-sEXPORTED_FUNCTIONS=_main', '-sMIN_WEBGL_VERSION=2', '-sMAX_WEBGL_VERSION=2',
    ], { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  }
  copyFileSync(join(from, 'index.html'), join(to, 'index.html'));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function coldStart(address, isFloor) {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--autoplay-policy=document-user-activation-required'],
  });
  try {
    const context = await browser.newContext(profile);
    const page = await context.newPage();
    await page.goto(address);
    if (isFloor) {
      await page.waitForSelector('body[data-first-frame]', { timeout: 30000 });
      return { first: await page.evaluate(() => window.floorFirstFrameMs) };
    }
    await page.waitForSelector('body[data-game]', { timeout: 60000 });
    return await page.evaluate(() => {
      const marks = {};
      for (const [k, v] of Object.entries(window.miningLoadMarks || {})) marks[k] = Math.round(v);
      return { first: window.miningFirstFrameMs, game: window.miningGameMs, marks };
    });
  } finally {
    await browser.close();
  }
}

async function main() {
  buildFloor();
  const { server, url } = await serve(site);
  const kinds = [['floor', url + 'floor/index.html', true], ...pages.map((p) => [p, url + p, false])];
  const seen = Object.fromEntries(kinds.map(([name]) => [name, []]));
  try {
    // One start to wake the machine's caches (the browser binary, the files), not counted.
    await coldStart(kinds[0][1], true);
    for (let run = 0; run < runs; ++run) {
      // Each run in another order, so none always goes first.
      const order = run % 2 ? [...kinds].reverse() : kinds;
      for (const [name, address, isFloor] of order) {
        const got = await coldStart(address, isFloor);
        seen[name].push(got);
        const extra = got.game ? `, game scene ${Math.round(got.game)} ms, marks ${JSON.stringify(got.marks)}` : '';
        console.log(`run ${run + 1} ${name}: first frame ${Math.round(got.first)} ms${extra}`);
      }
    }
  } finally {
    server.close();
  }
  const floor = median(seen.floor.map((g) => g.first));
  console.log(`profile ${profile.viewport.width}x${profile.viewport.height} at ratio ${profile.deviceScaleFactor}, ${runs} runs, medians:`);
  console.log(`  floor: first frame ${Math.round(floor)} ms`);
  for (const name of pages) {
    const first = median(seen[name].map((g) => g.first));
    const game = median(seen[name].map((g) => g.game));
    console.log(`  ${name}: first frame ${Math.round(first)} ms (${(first / floor).toFixed(2)}x the floor), ` +
      `game scene ${Math.round(game)} ms (${(game / floor).toFixed(2)}x)`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
