// The size of every file the page loads, raw and gzipped (level 9, as a static host would
// serve it), for one or more built sites side by side: an older build copied aside and this
// one, say. The list is the service worker's, where the site has one (it keeps what the page
// loads), else the page's files of a build without it.
//   node sizes.mjs SITE-FOLDER [SITE-FOLDER...]
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const sites = process.argv.slice(2);
if (!sites.length) {
  console.error('usage: node sizes.mjs SITE-FOLDER [SITE-FOLDER...]');
  process.exit(2);
}

function filesOf(site) {
  const worker = join(site, 'service-worker.js');
  const files = ['index.html', 'game.js', 'style.css', 'mining_web.js', 'mining_web.wasm'];
  if (!existsSync(worker)) return files;
  const listed = readFileSync(worker, 'utf8').match(/var FILES = (\[[\s\S]*?\]);/);
  return [...JSON.parse(listed[1]).map((f) => f.url), 'service-worker.js'];
}

const measured = sites.map((site) => {
  const sizes = new Map();
  for (const file of filesOf(site)) {
    const bytes = readFileSync(join(site, file));
    sizes.set(file, [bytes.length, gzipSync(bytes, { level: 9 }).length]);
  }
  return sizes;
});
const names = [...new Set(measured.flatMap((m) => [...m.keys()]))];
const cell = (v) => (v === undefined ? '-' : v.toLocaleString('en')).padStart(11);
console.log('file'.padEnd(28) + sites.map((s) => `${s.slice(-20).padStart(23)}`).join(''));
console.log(''.padEnd(28) + sites.map(() => '        raw       gzip').join(''));
for (const name of [...names, 'all']) {
  const row = measured.map((m) => {
    if (name === 'all') {
      const all = [...m.values()].reduce((a, v) => [a[0] + v[0], a[1] + v[1]], [0, 0]);
      return cell(all[0]) + cell(all[1]);
    }
    const v = m.get(name);
    return cell(v?.[0]) + cell(v?.[1]);
  });
  console.log(name.padEnd(28) + row.join(' '));
}
