// Draws the installed game's icons from the game's own colours: the site's paint palette
// (game/world/SiteModels.cpp) and sky (game/world/SiteLayout.h), read from the sources, so a
// new shade there is the icon's too. An excavator on its quarry under the sky, a gold coin
// over it. PNGs with node's zlib, nothing downloaded.
//   node scripts/draw-icons.mjs OUT-FOLDER     writes icon-192.png, icon-512.png and
//                                              icon-maskable-512.png there
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const root = new URL('..', import.meta.url).pathname;

// { Yellow: [r, g, b], ... } from the palette's lines: `{0.98f, 0.76f, 0.14f, 1},  // Yellow`.
export function readPalette() {
  const palette = {};
  const models = readFileSync(join(root, 'game/world/SiteModels.cpp'), 'utf8');
  for (const [, r, g, b, name] of models.matchAll(/\{([\d.]+)f, ([\d.]+)f, ([\d.]+)f, 1\},\s*\/\/ (\w+)/g))
    palette[name] = [Number(r), Number(g), Number(b)];
  const layout = readFileSync(join(root, 'game/world/SiteLayout.h'), 'utf8');
  for (const [, name, r, g, b] of layout.matchAll(/Color (sky\w+)\{([\d.]+)f, ([\d.]+)f, ([\d.]+)f/g))
    palette[name] = [Number(r), Number(g), Number(b)];
  for (const needed of ['Yellow', 'Orange', 'Dark', 'Steel', 'Glass', 'Earth', 'Hill', 'Quarry', 'skyTop', 'skyHorizon'])
    if (!palette[needed]) throw new Error(`draw-icons: no colour ${needed} in the game's sources`);
  return palette;
}

// Shapes in a unit square, y down; each is [inside(x, y), colour], the test carrying its
// bounding box, so a pixel only samples the shapes that can cover it.
const boxed = (test, box) => Object.assign(test, { box });
const roundedBox = (x0, y0, x1, y1, r) => boxed((x, y) => {
  const dx = Math.max(x0 + r - x, 0, x - (x1 - r));
  const dy = Math.max(y0 + r - y, 0, y - (y1 - r));
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
}, [x0, y0, x1, y1]);
const disc = (cx, cy, r) =>
  boxed((x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r, [cx - r, cy - r, cx + r, cy + r]);
const ellipse = (cx, cy, rx, ry) =>
  boxed((x, y) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, [cx - rx, cy - ry, cx + rx, cy + ry]);
// A thick segment from a to b.
const bar = (ax, ay, bx, by, half) => boxed((x, y) => {
  const vx = bx - ax, vy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)));
  return (x - ax - t * vx) ** 2 + (y - ay - t * vy) ** 2 <= half * half;
}, [Math.min(ax, bx) - half, Math.min(ay, by) - half, Math.max(ax, bx) + half, Math.max(ay, by) + half]);
const polygon = (points) => boxed((x, y) => {
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [xi, yi] = points[i], [xj, yj] = points[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}, [Math.min(...points.map((q) => q[0])), Math.min(...points.map((q) => q[1])),
  Math.max(...points.map((q) => q[0])), Math.max(...points.map((q) => q[1]))]);

// The land across the whole square; the machine and its coin in its middle `size` (0..1),
// lowered by `drop` onto the ground.
function scene(p, size, drop) {
  const o = (1 - size) / 2;
  const at = (shape) => boxed((x, y) => shape((x - o) / size, (y - o - drop) / size),
    shape.box.map((v, i) => o + v * size + (i % 2 ? drop : 0)));
  const shade = (c, f) => c.map((v) => v * f);
  const land = [
    [ellipse(0.62, 1.02, 0.75, 0.3), p.Hill],
    [ellipse(0.25, 1.05, 0.6, 0.24), shade(p.Hill, 0.9)],
    [polygon([[-0.1, 0.86], [0.3, 0.78], [1.1, 0.8], [1.1, 1.1], [-0.1, 1.1]]), p.Earth],
    [polygon([[-0.1, 0.9], [0.35, 0.84], [1.1, 0.86], [1.1, 1.1], [-0.1, 1.1]]), p.Quarry],
  ];
  const things = [
    // The excavator: tracks, body, cab, boom, stick and bucket.
    [roundedBox(0.12, 0.7, 0.66, 0.82, 0.06), p.Dark],
    ...[0.2, 0.32, 0.45, 0.58].map((x) => [disc(x, 0.76, 0.035), p.Steel]),
    [roundedBox(0.14, 0.5, 0.62, 0.7, 0.04), p.Yellow],
    [roundedBox(0.14, 0.64, 0.62, 0.7, 0.01), shade(p.Yellow, 0.82)],
    [roundedBox(0.38, 0.33, 0.6, 0.52, 0.04), p.Yellow],
    [roundedBox(0.42, 0.36, 0.56, 0.47, 0.025), p.Glass],
    [bar(0.56, 0.56, 0.74, 0.3, 0.045), p.Orange],
    [bar(0.74, 0.3, 0.87, 0.6, 0.035), p.Orange],
    [polygon([[0.8, 0.58], [0.95, 0.55], [0.93, 0.72], [0.82, 0.7]]), p.Dark],
    [disc(0.74, 0.3, 0.03), p.Steel],
    // The coin it earns.
    [disc(0.24, 0.24, 0.15), p.Orange],
    [disc(0.24, 0.24, 0.12), p.Yellow],
    [roundedBox(0.215, 0.15, 0.265, 0.33, 0.02), shade(p.Orange, 0.95)],
  ];
  return [...land, ...things.map(([shape, colour]) => [at(shape), colour])];
}

function sky(p) {
  return (x, y) => p.skyTop.map((top, i) => top + (p.skyHorizon[i] - top) * Math.min(1, y * 1.1));
}

// RGBA rows; `outline` limits the icon (null: the whole square), 4x4 samples a pixel.
function render(width, shapes, background, outline) {
  const pixels = Buffer.alloc(width * width * 4);
  const n = 4;
  for (let py = 0; py < width; ++py) {
    for (let px = 0; px < width; ++px) {
      const [x0, y0, x1, y1] = [px / width, py / width, (px + 1) / width, (py + 1) / width];
      const near = shapes.filter(([inside]) =>
        inside.box[0] <= x1 && inside.box[2] >= x0 && inside.box[1] <= y1 && inside.box[3] >= y0);
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const x = (px + (sx + 0.5) / n) / width, y = (py + (sy + 0.5) / n) / width;
          if (outline && !outline(x, y)) continue;
          let c = background(x, y);
          for (const [inside, colour] of near) if (inside(x, y)) c = colour;
          r += c[0]; g += c[1]; b += c[2]; a += 1;
        }
      }
      const at = (py * width + px) * 4;
      // Colour over the covered samples (straight alpha), coverage as alpha.
      const k = a ? 255 / a : 0;
      pixels[at] = Math.round(r * k);
      pixels[at + 1] = Math.round(g * k);
      pixels[at + 2] = Math.round(b * k);
      pixels[at + 3] = Math.round((a / (n * n)) * 255);
    }
  }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
export function encodePng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]);
}

export function drawIcons(folder) {
  mkdirSync(folder, { recursive: true });
  const p = readPalette();
  // An icon of its own shape: a rounded square, the picture filling it.
  const square = roundedBox(0.02, 0.02, 0.98, 0.98, 0.2);
  // A maskable one is cut by the launcher anywhere outside the middle 80% circle: the sky
  // fills it all and the picture keeps inside that circle.
  const icons = [
    ['icon-192.png', 192, scene(p, 0.9, 0), square],
    ['icon-512.png', 512, scene(p, 0.9, 0), square],
    ['icon-maskable-512.png', 512, scene(p, 0.62, 0.1), null],
  ];
  for (const [name, width, shapes, outline] of icons)
    writeFileSync(join(folder, name), encodePng(width, width, render(width, shapes, sky(p), outline)));
  return icons.map(([name]) => name);
}

if (process.argv[1] && new URL(import.meta.url).pathname === process.argv[1]) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node scripts/draw-icons.mjs OUT-FOLDER');
    process.exit(2);
  }
  console.log('draw-icons: ' + drawIcons(folder).join(', '));
}
