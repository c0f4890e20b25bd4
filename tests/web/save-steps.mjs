// The saves in every corner a browser has: storage full before the page loads and in the
// middle of an action, a damaged stored value, a duplicated tab, and a tab that crashed.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { gameShown, openTab, setHidden, watch } from './harness.mjs';

const savePrefix = 'mining-tycoon/save/';

// Runs in the page before anything else, at every navigation: what the test planted in the
// tab's session storage for the next load is done to local storage first. It also gives the
// page testHolding(): what the game holds that an action changes, money and fuel as one sum
// (the tank turns what it burns into money) and the excavator.
function plantBeforeLoad() {
  window.testHolding = () => {
    const owned = miningTest.owned('Mine1_Excavator');
    return {
      sum: String(BigInt(miningTest.money()) + BigInt(miningTest.fuel())),
      money: miningTest.money(), level: owned.level, purchased: owned.purchased,
    };
  };
  const plan = JSON.parse(sessionStorage.getItem('test/before-load') || 'null');
  sessionStorage.removeItem('test/before-load');
  if (!plan) return;
  if (plan.restore) {
    localStorage.clear();
    for (const [key, value] of Object.entries(plan.restore)) localStorage.setItem(key, value);
  }
  for (const [key, value] of Object.entries(plan.set || {})) localStorage.setItem(key, value);
  // Local storage filled to its quota with items of the test's own: halving the item until
  // not even one more character fits.
  if (plan.fill) {
    let size = 1 << 20;
    for (let i = 0; size >= 1; ++i) {
      try {
        localStorage.setItem('test-fill/' + i, 'x'.repeat(size));
      } catch {
        size = Math.floor(size / 2);
      }
    }
  }
}

// The next load of the tab starts from `plan` (see plantBeforeLoad), then the page reloads.
async function reloadWith(page, plan) {
  await page.evaluate((plan) => sessionStorage.setItem('test/before-load', JSON.stringify(plan)), plan);
  await page.reload();
  await gameShown(page);
}

function freeSpace(page) {
  return page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('test-fill/')) localStorage.removeItem(key);
  });
}

function storedItems(page) {
  return page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
}

// The save's items (and the journal) as stored.
async function storedSave(page) {
  const all = await storedItems(page);
  return Object.fromEntries(Object.entries(all)
    .filter(([key]) => key.startsWith(savePrefix) || key === 'mining-tycoon/journal').sort());
}

async function noticeSays(page, pattern) {
  await page.waitForSelector('#notice:not([hidden])', { timeout: 15000 });
  assert.match(await page.locator('#notice').textContent(), pattern);
}

// `context` is fresh (a new game) and has the Web Locks API; makeContext(initScript) makes
// another fresh one, for the fallback of browsers without it.
export async function saveSteps(steps, { context, makeContext, address, shots, figures }) {
  await context.addInitScript(plantBeforeLoad);
  // Every tab here has one and the same tab id: with Web Locks the id plays no part in which
  // tab saves.
  await context.addInitScript(() => sessionStorage.setItem('mining-tycoon/tab', 'one-tab-id'));
  const tab = await openTab(context, address);
  const { page } = tab;
  const step = (name, body, options = {}) =>
    steps.step(`[saves] ${name}`, body, { describe: tab.describe, ...options });

  // A first session: the mine, and the excavator for 50 of the 60.
  let firstSession = null;
  await step('a first session saves a purchase', async () => {
    assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
    assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Quarry')), 'bought the mine');
    firstSession = await storedItems(page);
    assert.ok(await page.evaluate(() => miningTest.buy('Mine1_Excavator')), 'bought the excavator');
    const stored = await storedSave(page);
    assert.equal(stored[savePrefix + 'Mine1_Excavator_LVL'], 'i1', JSON.stringify(stored));
    assert.equal(stored['mining-tycoon/journal'], undefined, 'the journal is gone once the keys are in');
  }, { needed: true });

  await step('with local storage full before the page loads, the saved money shows and the page says progress cannot be kept', async () => {
    // The page stops (no frames, nothing written) once its tank is stored, so the stored
    // save is what it held.
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, savePrefix + 'FUEL',
      { timeout: 10000 });
    await setHidden(page, true);
    const stored = await storedSave(page);
    const [money, fuel] = ['Currency_Money', 'FUEL'].map((key) => stored[savePrefix + key]);
    assert.match(money, /^s\d+$/, 'the stored money');
    await reloadWith(page, { fill: true });
    const now = await page.evaluate(() => testHolding());
    // The time between the two loads turns fuel into money; the sum stays.
    assert.ok(BigInt(now.money) >= BigInt(money.slice(1)), `money ${now.money}, saved ${money}`);
    assert.equal(BigInt(now.sum), BigInt(money.slice(1)) + BigInt(fuel.slice(1)),
      `money and fuel ${now.sum}, saved ${money} and ${fuel}`);
    assert.ok(now.purchased && now.level === 1, 'the excavator: ' + JSON.stringify(now));
    assert.ok(/\d/.test(await page.evaluate(() => miningTest.moneyCounter())), 'the counter shows the money');
    await noticeSays(page, /^Progress cannot be kept/);
    assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'memory');
    await page.screenshot({ path: join(shots, 'saves-storage-full.png') });
    // Nothing of the save was lost or changed by the page that could not write.
    await page.waitForTimeout(1200);
    assert.deepEqual(await storedSave(page), stored, 'the stored save changed');
    await freeSpace(page);
  });

  await step('with local storage full in the middle of a purchase, a reload finds it whole or not at all', async () => {
    // Which writes a purchase makes, from the state before it. The scene shows a frame or two
    // before its pieces have read the save: the purchase waits for the restored mine.
    await reloadWith(page, { restore: firstSession });
    await page.waitForFunction(() => miningTest.owned('Mine1_Quarry').purchased &&
        miningTest.saveStatus() === 'kept', null,
      { timeout: 10000 });
    const writes = await page.evaluate(() => {
      const original = Storage.prototype.setItem;
      const keys = [];
      Storage.prototype.setItem = function (key, value) {
        keys.push(key);
        return original.call(this, key, value);
      };
      try {
        if (!miningTest.buy('Mine1_Excavator')) return ['the purchase was refused'];
      } finally {
        Storage.prototype.setItem = original;
      }
      return keys;
    });
    // The save's writes: the journal, then each key. Cut at each one.
    const cuts = writes.map((key, i) => [key, i + 1])
      .filter(([key]) => key.startsWith(savePrefix) || key === 'mining-tycoon/journal');
    assert.ok(cuts.length >= 3 && cuts[0][0] === 'mining-tycoon/journal',
      'a purchase writes its journal first, then its keys: ' + writes.join(', '));
    const outcomes = [];
    for (const [key, at] of cuts) {
      await reloadWith(page, { restore: firstSession });
      // The game scene shows a frame or two before its pieces have read the save: the
      // purchase waits for the restored mine, as a player's finger would.
      await page.waitForFunction(() => miningTest.owned('Mine1_Quarry').purchased &&
        miningTest.saveStatus() === 'kept', null,
        { timeout: 10000 });
      // From that write on, storage is full: filled to its quota, and every write refused as
      // a full quota refuses one that grows.
      const [before, after] = await page.evaluate((at) => {
        const original = Storage.prototype.setItem;
        let count = 0;
        Storage.prototype.setItem = function (key, value) {
          if (++count === at) {
            let size = 1 << 20;
            for (let i = 0; size >= 1; ++i) {
              try {
                original.call(this, 'test-fill/' + i, 'x'.repeat(size));
              } catch {
                size = Math.floor(size / 2);
              }
            }
          }
          if (count >= at) throw new DOMException('the quota is full', 'QuotaExceededError');
          return original.call(this, key, value);
        };
        const before = testHolding();
        miningTest.buy('Mine1_Excavator');
        const after = testHolding();
        Storage.prototype.setItem = original;
        return [before, after];
      }, at);
      assert.equal(after.level, before.level + 1, 'the purchase went through in the game');
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'memory', `cut at ${key}`);
      await freeSpace(page);
      await page.reload();
      await gameShown(page);
      const loaded = await page.evaluate(() => testHolding());
      const landed = loaded.level === after.level && loaded.sum === after.sum;
      const absent = loaded.level === before.level && loaded.sum === before.sum;
      assert.ok(landed || absent, `cut at ${key}: before ${JSON.stringify(before)}, after ` +
        `${JSON.stringify(after)}, loaded ${JSON.stringify(loaded)}`);
      assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept', 'the reload saves again');
      assert.equal((await storedItems(page))['mining-tycoon/journal'], undefined, 'the journal was applied');
      outcomes.push(`${key.replace(savePrefix, '')}: ${landed ? 'landed' : 'absent'}`);
    }
    // The journal refused: nothing of it; any key refused after it: all of it.
    assert.ok(outcomes[0].endsWith('absent') && outcomes.slice(1).every((o) => o.endsWith('landed')),
      outcomes.join(', '));
    figures.purchaseCuts = outcomes.join(', ');
  });

  await step('a damaged stored value is set aside as <key>.unreadable, with one console line', async () => {
    const damaged = 's12%ZZ';
    const start = tab.logged.length;
    await reloadWith(page, { set: { [savePrefix + 'Currency_Money']: damaged } });
    // The next second's burn writes the money, and the damaged text goes aside first.
    await page.waitForFunction((key) => localStorage.getItem(key) !== null,
      savePrefix + 'Currency_Money.unreadable', { timeout: 10000 });
    const stored = await storedItems(page);
    assert.equal(stored[savePrefix + 'Currency_Money.unreadable'], 's' + damaged.replace('%', '%25'),
      'the damaged text, kept as it was');
    assert.match(stored[savePrefix + 'Currency_Money'], /^s\d+$/, 'the money is written anew');
    const lines = tab.logged.slice(start).filter((line) => /Currency_Money/.test(line));
    assert.equal(lines.length, 1, 'console lines naming the key:\n' + lines.join('\n'));
    assert.match(lines[0], /stored value of 'Currency_Money' cannot be read.*Currency_Money\.unreadable/);
    assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
  });

  // A duplicated tab starts with a copy of its session storage (a tab opened from the page
  // too): whatever id the page keeps there, the copy must not save.
  const duplicate = async (first) => {
    const [copy] = await Promise.all([
      first.context().waitForEvent('page'),
      first.evaluate(() => { window.open(location.href); }),
    ]);
    const logged = watch(copy);
    await gameShown(copy);
    try {
      assert.equal(await copy.evaluate(() => miningTest.saveStatus()), 'elsewhere');
      await noticeSays(copy, /open in another tab/);
      // The first tab stops writing for a moment (hidden); what the copy does meanwhile must
      // leave the stored save as it was.
      await setHidden(first, true);
      const stored = await storedSave(first);
      await copy.evaluate(() => miningTest.fillTank());
      await copy.waitForTimeout(2200);
      assert.deepEqual(await storedSave(first), stored, 'the copy wrote the save');
      assert.equal(await copy.evaluate(() => miningTest.saveStatus()), 'elsewhere');
      await setHidden(first, false);
      assert.equal(await first.evaluate(() => miningTest.saveStatus()), 'kept', 'the first tab saves');
    } catch (error) {
      error.message += '\n     the copy\'s last lines:\n       ' + logged.slice(-20).join('\n       ');
      throw error;
    } finally {
      await copy.close();
    }
  };

  await step('a tab opened from the first one, with the same tab id, does not save while the first is open', async () => {
    await duplicate(page);
  });

  await step('without Web Locks the heartbeat record decides, and a copied tab still does not save', async () => {
    const old = await makeContext(() => {
      Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
    });
    try {
      const first = await openTab(old, address);
      assert.equal(await first.page.evaluate(() => miningTest.saveStatus()), 'kept');
      assert.match(await first.page.evaluate(() => localStorage.getItem('mining-tycoon/lock')) || '',
        / \d+$/, 'the heartbeat record');
      await first.page.evaluate(() => miningTest.buy('Mine1_Quarry') && miningTest.buy('Mine1_Excavator'));
      await duplicate(first.page);
    } finally {
      await old.close();
    }
  });

  // A crash: the tab's process dies, with no pagehide; the browser frees its lock.
  const crash = async (victim) => {
    const crashed = new Promise((done) => victim.once('crash', done));
    const cdp = await victim.context().newCDPSession(victim);
    cdp.send('Page.crash').catch(() => {});
    await crashed;
  };
  // The tab saves from now on: a fill is stored at once.
  const saves = async (survivor) => {
    const [fuel, stored] = await survivor.evaluate((key) => {
      miningTest.fillTank();
      return [miningTest.fuel(), localStorage.getItem(key)];
    }, savePrefix + 'FUEL');
    assert.equal(stored, 's' + fuel, 'the filled tank is stored');
  };

  let waiting = null;
  await step('a tab refused beside one that crashes asks again and takes over saving within 10 s', async () => {
    assert.equal(await page.evaluate(() => miningTest.saveStatus()), 'kept');
    waiting = await openTab(context, address);
    assert.equal(await waiting.page.evaluate(() => miningTest.saveStatus()), 'elsewhere');
    await crash(page);
    const began = Date.now();
    await waiting.page.waitForFunction(() => miningTest.saveStatus() === 'kept', null, { timeout: 10000 });
    figures.refusedTakesOverMs = Date.now() - began;
    await saves(waiting.page);
    await page.close().catch(() => {});
  });

  await step('a tab opened right after a crashed one takes over saving within 10 s', async () => {
    assert.ok(waiting, 'a tab that saves');
    await crash(waiting.page);
    const began = Date.now();
    const next = await openTab(context, address);
    figures.afterCrashShownMs = Date.now() - began;
    try {
      await next.page.waitForFunction(() => miningTest.saveStatus() === 'kept', null,
        { timeout: Math.max(1000, 10000 - (Date.now() - began)) });
      figures.takeOverAfterCrashMs = Date.now() - began;
      await saves(next.page);
    } finally {
      await next.page.close();
      await waiting.page.close().catch(() => {});
    }
  });
}
