// What the browser test's walks share: the phones they play on, the step runner, and the reads
// of the game and the canvas.

// A phone held upright (the default), and the same phone turned.
export const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
};
export const sideways = { ...phone, viewport: { width: 844, height: 390 } };
// The same phone at one pixel a point, for what reads no pixels (the saves, the services, the
// load checks): under SwiftShader a frame's cost follows its pixels, and at ratio 3 a frame
// takes several times as long.
export const quickPhone = { ...phone, deviceScaleFactor: 1 };

// Runs named steps and keeps their outcomes. A failed step prints what the game's state was
// and the page's last console lines (for a run on a machine nobody can look at); the walk it
// belongs to goes on with its next step unless the step was marked as one the rest needs.
export class Steps {
  constructor() {
    this.results = [];
  }

  // `describe` tells the game's state when a step fails.
  async step(name, body, { describe = async () => '', needed = false } = {}) {
    const began = Date.now();
    try {
      await body();
      this.results.push({ name, ok: true, ms: Date.now() - began });
      console.log(`ok   ${name} (${Date.now() - began} ms)`);
      return true;
    } catch (error) {
      this.results.push({ name, ok: false, ms: Date.now() - began });
      console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').slice(0, 6).join('\n     ')}`);
      console.log(await describe().catch((e) => 'the game could not be described: ' + e));
      if (needed) throw new SkipRest(name);
      return false;
    }
  }

  get failed() {
    return this.results.filter((r) => !r.ok);
  }
}

// Thrown by a needed step that failed: the walk ends there.
export class SkipRest extends Error {
  constructor(name) {
    super(`the walk stopped after "${name}"`);
  }
}

// A tab of the game with what it said kept: a page and its console lines.
export async function openTab(context, address, { wait = true } = {}) {
  const page = await context.newPage();
  const logged = watch(page);
  if (address) {
    await page.goto(address);
    if (wait) await gameShown(page);
  }
  return { page, logged, describe: () => describeGame(page, logged) };
}

// Keeps the page's console lines and errors.
export function watch(page) {
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  page.on('pageerror', (error) => logged.push('page error: ' + error.message));
  return logged;
}

// The game scene shows, and its objects have started (what is bought can be bought on).
export async function gameShown(page) {
  await page.waitForSelector('body[data-game]', { timeout: 30000 });
  await page.waitForFunction(() => miningTest.frames() >= 3, null, { timeout: 20000 });
}

export async function describeGame(page, logged) {
  const state = await page.evaluate(() => ({
    scene: miningTest.scene(), frames: miningTest.frames(), playSeconds: miningTest.playSeconds(),
    money: miningTest.money(), fuel: miningTest.fuel(), tank: miningTest.tank(),
    save: miningTest.saveStatus(), machines: miningTest.machines(),
  }));
  return `     game: ${JSON.stringify(state)}\n     the page's last lines:\n       ` +
    logged.slice(-40).join('\n       ');
}

// Pixels of the canvas at CSS points, read from the drawing buffer (kept after each frame).
export async function samplePixels(page, points) {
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

export function grid(width, height, step) {
  const points = [];
  for (let y = step / 2; y < height; y += step)
    for (let x = step / 2; x < width; x += step) points.push([x, y]);
  return points;
}

// The machines are painted yellow and orange; the ground, rock and sky are not.
export function isMachineColour([r, g, b]) {
  return r > 150 && g > 60 && b < 120 && r - b > 90;
}

// Waits until the named interface element stands still across three frames (a sheet has
// slid in).
export async function waitSettled(page, name) {
  let at = null;
  for (let tries = 0; tries < 60; ++tries) {
    const now = await page.evaluate((n) => miningTest.ui(n), name);
    if (at && now && Math.abs(now.x - at.x) < 0.5 && Math.abs(now.y - at.y) < 0.5) return;
    at = now;
    await waitFrames(page, 3);
  }
}

export async function waitFrames(page, count) {
  const start = await page.evaluate(() => miningTest.frames());
  await page.waitForFunction((n) => miningTest.frames() >= n, start + count, { timeout: 20000 });
}

export async function money(page) {
  return BigInt(await page.evaluate(() => miningTest.money()));
}

// Money and fuel together, read in one go: the tank turns each unit of fuel it burns into one
// unit of money, so the sum moves only by what was paid besides. Read apart, a second's burn
// could fall between the two reads.
export async function moneyAndFuel(page) {
  const [cash, fuel] = await page.evaluate(() => [miningTest.money(), miningTest.fuel()]);
  return BigInt(cash) + BigInt(fuel);
}

// The page as the browser shows or hides it (a phone's app switcher), told through
// visibilitychange.
export function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export function inside(point, viewport) {
  return point.x > 0 && point.y > 0 && point.x < viewport.width && point.y < viewport.height;
}
