// Finishes a built site folder (build-web/ or build-web/test/) once its page and game are
// copied in: draws the icons (scripts/draw-icons.mjs) and writes the service worker with this
// build's version, a hash of every file the page loads, and each file's SRI hash.
//   node scripts/web-site.mjs SITE-FOLDER
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { drawIcons } from './draw-icons.mjs';

// What the page loads, all of it kept for offline play. The page is also asked for as "./".
export const pageFiles = ['index.html', 'game.js', 'style.css', 'mining_web.js', 'mining_web.wasm',
  'manifest.webmanifest'];

const site = process.argv[2];
if (!site) {
  console.error('usage: node scripts/web-site.mjs SITE-FOLDER');
  process.exit(2);
}
const files = [...pageFiles, ...drawIcons(join(site, 'icons')).map((name) => 'icons/' + name)];
const whole = createHash('sha256');
const listed = files.map((url) => {
  const bytes = readFileSync(join(site, url));
  whole.update(url + '\0').update(bytes);
  return { url, integrity: 'sha256-' + createHash('sha256').update(bytes).digest('base64') };
});
const version = whole.digest('hex').slice(0, 16);
const template = readFileSync(new URL('../web/service-worker.js', import.meta.url), 'utf8');
writeFileSync(join(site, 'service-worker.js'), template
  .replace('"@VERSION@"', JSON.stringify(version))
  .replace('"@FILES@"', JSON.stringify(listed, null, 2)));
console.log(`web-site: ${site} version ${version}, ${files.length} files kept for offline`);
