// The main walk: a new game on one phone, from the first frame through the first purchase,
// taps, a drag, the bar's sheets, a reload, an hour away and a second tab. The browser test
// plays it upright and once more sideways.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  grid, inside, isMachineColour, money, moneyAndFuel, openTab, samplePixels, setHidden,
  waitFrames, waitSettled,
} from './harness.mjs';

// Plays the walk in `context` (a fresh one: the walk starts from a new game) and leaves its
// tab open for what follows. `tag` names the phone in the steps' names and the screenshots;
// `figures` gets what the walk measured. Without `saves` it leaves out the reload, the hour
// away and the second tab.
export async function mainWalk(steps, { context, profile, address, tag, shots, figures, saves = true }) {
  const { viewport, deviceScaleFactor: ratio } = profile;
  const tab = await openTab(context, null);
  const { page } = tab;
  const step = (name, body, options = {}) =>
    steps.step(`[${tag}] ${name}`, body, { describe: tab.describe, ...options });
  const shot = (name) => page.screenshot({ path: join(shots, `${tag}-${name}.png`) });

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
    // Whether sound waits for a gesture is checked on a fresh phone elsewhere: playwright's
    // own evaluations here count as gestures.
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    // The drawing buffer follows the device's ratio up to the page's render cap (twice the
    // CSS pixels, about 2.5 million pixels in all).
    const scale = Math.min(ratio, 2, Math.sqrt(2.5e6 / (viewport.width * viewport.height)));
    assert.deepEqual(size, [Math.round(viewport.width * scale), Math.round(viewport.height * scale)],
      'canvas at the capped render scale');
  }, { needed: true });

  let machines = [];
  await step('the canvas is not blank and the first purchase shows on screen in its colours', async () => {
    // A new game owns nothing: the first mine is free, its excavator costs 50 of the 60.
    assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Quarry')), 'bought the mine');
    assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Excavator')), 'bought the excavator');
    await waitFrames(page, 3);
    const pixels = await samplePixels(page, grid(viewport.width, viewport.height, 40));
    const colours = new Set(pixels.map((p) => p.slice(0, 3).map((c) => c >> 4).join(',')));
    assert.ok(colours.size >= 6, `only ${colours.size} colours on the canvas`);
    await shot('bought');
    const all = await page.evaluate(() => miningTest.machines());
    assert.ok(all.some((m) => m.name === 'Mine1_Excavator'), 'the excavator is bought: ' + JSON.stringify(all));
    machines = all.filter((m) => inside(m, viewport));
    assert.ok(machines.length >= 1,
      `the bought excavator lies inside the ${viewport.width}x${viewport.height} screen: ` + JSON.stringify(all));
    const at = await samplePixels(page, machines.map((m) => [m.x, m.y]));
    at.forEach((pixel, i) =>
      assert.ok(isMachineColour(pixel), `${machines[i].name} at ${machines[i].x},${machines[i].y}: ${pixel}`));
  });

  await step('ten steady taps on the bought machine, one every 150 ms, pay ten of its profits', async () => {
    const name = 'Mine1_Excavator';
    const where = async () => (await page.evaluate(() => miningTest.machines())).find((m) => m.name === name);
    const first = await where();
    assert.ok(first && inside(first, viewport), `${name} is on the screen: ` + JSON.stringify(first));
    const profit = BigInt(first.profit);
    assert.ok(profit > 0n, `${name} pays ${profit} a tap`);
    const before = await moneyAndFuel(page);
    const firstFrame = await page.evaluate(() => miningTest.frames());
    const missed = [];
    for (let i = 0; i < 10; ++i) {
      const began = Date.now();
      // The finger follows the machine, should the camera move it.
      const at = await where();
      if (!inside(at, viewport)) missed.push(`tap ${i + 1} at ${at.x},${at.y}`);
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForTimeout(Math.max(0, 150 - (Date.now() - began)));
    }
    // The input takes one press or release a frame and keeps the rest for the next ones: a
    // slow machine's frames may still owe some of the taps.
    const owed = firstFrame + 2 * 10 + 3 - (await page.evaluate(() => miningTest.frames()));
    await waitFrames(page, Math.max(3, owed));
    const paid = (await moneyAndFuel(page)) - before;
    assert.deepEqual(missed, [], 'taps off the screen');
    assert.equal(paid, 10n * profit, `ten taps on ${name} (${profit} a tap) paid`);
    figures.tenTapsPaid = String(paid);
  });

  await step('a touch tap on a bought machine pays its profit through the world; the ground and the counter pay nothing', async () => {
    assert.ok(machines.length >= 1, 'no bought machine on the screen to tap');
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
    // taps nothing). The machine's own slow drive does not matter.
    const machineTap = async () => {
      // The camera still across three frames (the wall clock says little on a loaded machine).
      let cameraX = null;
      for (let tries = 0; tries < 40; ++tries) {
        const now = await page.evaluate(() => miningTest.cameraX());
        if (cameraX !== null && Math.abs(now - cameraX) < 1e-3) break;
        cameraX = now;
        await waitFrames(page, 3);
      }
      const at = (await page.evaluate(() => miningTest.machines())).find((m) => m.name === name);
      await page.touchscreen.tap(at.x, at.y);
    };
    // The ground at the screen's left edge, half-way up: clear of the bar, the counters and
    // the bought machine on every shape.
    const ground = await paidBy(() => page.touchscreen.tap(viewport.width * 0.04, viewport.height * 0.5));
    // The first taps were the gesture the sound waited for; the ambient loop plays from then.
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
    await shot('tapped');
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
    const [from, to] = (toLeft ? [0.7, 0.3] : [0.3, 0.7]).map((f) => Math.round(viewport.width * f));
    const stride = toLeft ? -20 : 20;
    let sawScroll = false;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from, y }] });
    for (let x = from + stride; toLeft ? x >= to : x <= to; x += stride) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
      await page.waitForTimeout(16);
      sawScroll ||= (await page.evaluate(() => miningTest.scroll())).inScroll;
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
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
    await shot('dragged');
  });

  await step('the overlay shows the money', async () => {
    const shown = await page.evaluate(() => miningTest.moneyCounter());
    assert.ok(/\d/.test(shown), `the counter says "${shown}"`);
    // The counter's yellow figures on its dark panel, at the top centre.
    const width = Math.min(300, viewport.width - 20);
    const panel = await samplePixels(page,
      grid(width, 50, 4).map(([x, y]) => [x + (viewport.width - width) / 2, y + 5]));
    const dark = panel.filter(([r, g, b]) => r < 90 && g < 90 && b < 110).length;
    const figure = panel.filter(([r, g, b]) => r > 200 && g > 160 && b < 140).length;
    assert.ok(dark > panel.length * 0.3, `${dark} of ${panel.length} panel points dark`);
    assert.ok(figure > 5, `${figure} of ${panel.length} panel points in the figures' yellow`);
    figures.moneyCounter = shown;
    await shot('counter');
  });

  await step('touch taps on the bar open the fuel sheet, fill the tank and close it again', async () => {
    const tap = async (name) => {
      const at = await page.evaluate((n) => miningTest.ui(n), name);
      assert.ok(at, name + ' is on screen');
      await page.touchscreen.tap(at.x, at.y);
    };
    // What the machines burn a second.
    const perSecond = (await page.evaluate(() => miningTest.machines()))
      .reduce((sum, m) => sum + BigInt(m.profit), 0n);
    assert.ok(perSecond > 0n, 'the bought machines burn fuel');
    await tap('FuelButton');
    await page.waitForFunction(() => miningTest.ui('FuelFillButton') !== null, null, { timeout: 20000 });
    await waitSettled(page, 'FuelFillButton');
    await shot('fuel-sheet');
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
    await waitSettled(page, 'ShopMine1_ExcavatorBuyButton');
    await shot('shop-sheet');
    await tap('ShopButton');
    await page.waitForFunction(() => miningTest.ui('ShopMine1_ExcavatorBuyButton') === null, null, { timeout: 20000 });
  });

  if (!saves) return tab;

  await step('a reload keeps the money and the machine', async () => {
    const kept = await money(page);
    await page.reload();
    await page.waitForSelector('body[data-game]', { timeout: 30000 });
    assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the tab plays on');
    const now = await money(page);
    assert.ok(now >= kept, `money ${now} after the reload, ${kept} before`);
    assert.ok(/\d/.test(await page.evaluate(() => miningTest.moneyCounter())), 'the counter shows it');
    assert.ok(await page.evaluate(() => miningTest.owned('Mine1_Excavator').level >= 1),
      'the excavator is still bought');
  });

  await step('a caught bonus says what it paid, and the daily gift is collected with a tap', async () => {
    // The bonus's flight and the gift's day are hurried; the finger does the rest.
    assert.ok(await page.evaluate(() => miningTest.hurry('RandomBonus')), 'the bonus flight');
    let button = null;
    for (let tries = 0; tries < 60 && !button; ++tries) {
      await waitFrames(page, 2);
      button = await page.evaluate(() => miningTest.ui('BonusButton'));
    }
    assert.ok(button, 'a bonus flies');
    // It flies, and moves between a look and the touch: a player's finger chases it too, so
    // the test taps where it is now until one lands.
    let said = '';
    for (let tries = 0; tries < 12 && !said; ++tries) {
      button = await page.evaluate(() => miningTest.ui('BonusButton'));
      if (button) await page.touchscreen.tap(button.x, button.y);
      for (let wait = 0; wait < 5 && !said; ++wait) {
        await waitFrames(page, 2);
        said = await page.evaluate(() => miningTest.text('BonusRewardText'));
      }
    }
    assert.match(said, /^Bonus: \+[0-9][0-9,.]*[a-zA-Z]* (coins|gems)$/, 'the reward says what it paid');
    await shot('bonus-reward');

    assert.ok(await page.evaluate(() => miningTest.hurry('DailyGift')), 'the gift\'s day');
    await page.waitForFunction(() => miningTest.text('GiftButtonText') === 'Collect!', null,
      { timeout: 10000 });
    const gift = await page.evaluate(() => miningTest.ui('GiftButton'));
    const before = await money(page);
    await page.touchscreen.tap(gift.x, gift.y);
    await page.waitForFunction(() => miningTest.text('GiftPaidAmount').startsWith('+'), null,
      { timeout: 10000 });
    assert.ok((await money(page)) > before, 'the gift paid');
    await shot('gift-paid');
  });

  await step('an hour hidden is paid when the page shows again', async () => {
    // The offline clock reports only after its first seconds of play (game time, which a
    // loaded machine's slow frames make run behind the wall).
    await page.waitForFunction(() => miningTest.playSeconds() >= 2.5 && miningTest.frames() > 20,
      null, { timeout: 20000 });
    await setHidden(page, true);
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
    await setHidden(page, false);
    await waitFrames(page, 5);
    const owed = tank < perSecond * 3600n ? tank : perSecond * 3600n;
    const rise = (await money(page)) - before;
    assert.ok(tank >= 100n, `the filled tank holds ${tank}`);
    // At most a few seconds of play besides, at the same rate.
    assert.ok(rise >= owed && rise <= owed + 5n * perSecond,
      `the hour away paid ${rise}; the tank held ${tank}, the machines make ${perSecond} a second`);
    figures.awayRise = String(rise);
    // The player is told: the welcome back shows what the hour paid.
    await page.waitForFunction(() => miningTest.ui('WelcomeBackWindow') !== null, null,
      { timeout: 10000 });
    assert.notEqual(await page.evaluate(() => miningTest.text('WelcomePaidValue')), '');
    await shot('welcome-back');
    const close = await page.evaluate(() => miningTest.ui('WelcomeContinue'));
    await page.touchscreen.tap(close.x, close.y);
    await waitFrames(page, 30);
  });

  await step('a second tab says the game is open elsewhere', async () => {
    const second = await openTab(context, address);
    try {
      assert.equal(await second.page.evaluate(() => miningTest.saveStatus()), 'elsewhere');
      await second.page.waitForSelector('#notice:not([hidden])', { timeout: 15000 });
      const notice = await second.page.locator('#notice').textContent();
      assert.match(notice, /open in another tab/);
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the first tab keeps saving');
      await second.page.screenshot({ path: join(shots, `${tag}-second-tab.png`) });
    } finally {
      await second.page.close();
    }
  });
  return tab;
}
