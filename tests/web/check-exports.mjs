// The players' wasm carries no test hook: none of its exports is an mt_test_ function, and
// neither of its files names one. An optimised build shortens the export names ("Vc"); the
// glue script maps them back (Module["_mt_test_money"] ... Module["asm"]["Vc"]), and that map
// gives each export its C name here. The test build must show its mt_test_ exports this way,
// so the check is known to read the real names.
//   node check-exports.mjs [SITE-FOLDER]     default ../../build-web
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2] || new URL('../../build-web', import.meta.url).pathname);

// The C names of a build's wasm exports, read from the module's export section.
function exportsOf(folder) {
  const wasm = readFileSync(join(folder, 'mining_web.wasm'));
  const glue = readFileSync(join(folder, 'mining_web.js'), 'utf8');
  const cName = new Map();
  for (const [, name, short] of glue.matchAll(/Module\["_([\w$]+)"\]=Module\["asm"\]\["([\w$]+)"\]/g))
    cName.set(short, name);
  const names = WebAssembly.Module.exports(new WebAssembly.Module(wasm))
    .map((e) => cName.get(e.name) || e.name);
  return { names, mentions: wasm.includes('mt_test_') || glue.includes('mt_test_') };
}

const hook = (names) => names.filter((name) => /^_?mt_test_/.test(name));
const shipped = exportsOf(site);
const tested = exportsOf(join(site, 'test'));
const problems = [];
if (hook(shipped.names).length > 0)
  problems.push(`the players' mining_web.wasm exports ${hook(shipped.names).join(', ')}`);
if (shipped.mentions) problems.push("the players' mining_web.js or .wasm names an mt_test_ function");
if (hook(tested.names).length === 0)
  problems.push("the test build's mining_web.wasm shows no mt_test_ export: the names were not read");
if (problems.length) {
  for (const problem of problems) console.log('FAIL ' + problem);
  process.exit(1);
}
console.log(`exports: the players' mining_web.wasm exports ${shipped.names.length} names, no ` +
  `mt_test_ one (${shipped.names.filter((n) => n.length > 3).join(', ')}); the test build ` +
  `exports ${hook(tested.names).length} mt_test_ functions`);
