// The same screens in every engine: the screenshots the page test took in each engine,
// brought to one size and compared cell by cell (the mean colour of 8x8 CSS-pixel cells), and
// by the pixel statistics of the whole picture. Rasterisation and the canvas's resolution
// differ a little between engines; the layout, the colours and what is shown must not.
//
//   node tests/web/same-screens.mjs SHOTS_FOLDER
//
// Exit 0 the same, 1 different, 77 fewer than two engines took screenshots.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { decodePng, stats } from './png.mjs';
import { ENGINES } from './engines.mjs';

// The screens that the same seed and script draw the same whatever the engine's speed: the
// front menu before play, and again after the reload offline (the medal counts there may
// differ by a digit: play runs in real time).
const SCREENS = ['01-front', '06-offline'];
const CELL = 8;  // CSS pixels
// Mean absolute difference per channel (0-255) over all cells, and the share of cells that
// differ by more than 48 in some channel.
const MEAN_LIMIT = 12, CELLS_LIMIT = 0.06;

const shots = path.resolve(process.argv[2] || 'build/emscripten/web-shots');
const taken = (screen) => ENGINES.filter((e) => existsSync(path.join(shots, e, `${screen}.png`)));
if (!SCREENS.some((s) => taken(s).length >= 2)) {
  console.log(`same screens skipped: fewer than two engines took screenshots in ${shots}`);
  process.exit(77);
}

// Mean colour of each cell, the picture taken as 390 CSS pixels wide whatever its device pixels.
function cells(img) {
  const k = img.w / 390, cw = Math.round(CELL * k), nx = Math.floor(img.w / cw), ny = Math.floor(img.h / cw);
  const out = new Float64Array(nx * ny * 3);
  for (let cy = 0; cy < ny; ++cy)
    for (let cx = 0; cx < nx; ++cx) {
      const sum = [0, 0, 0];
      for (let y = cy * cw; y < (cy + 1) * cw; y += 2)
        for (let x = cx * cw; x < (cx + 1) * cw; x += 2) for (let c = 0; c < 3; ++c) sum[c] += img.px[(y * img.w + x) * 3 + c];
      const n = Math.ceil(cw / 2) ** 2;
      for (let c = 0; c < 3; ++c) out[(cy * nx + cx) * 3 + c] = sum[c] / n;
    }
  return { nx, ny, v: out };
}

let failed = false;
for (const screen of SCREENS) {
  const engines = taken(screen);
  if (engines.length < 2) {
    console.log(`---- ${screen}: taken by ${engines.join(', ') || 'no engine'} only`);
    continue;
  }
  const imgs = engines.map((e) => decodePng(readFileSync(path.join(shots, e, `${screen}.png`))));
  const grid = imgs.map(cells);
  for (let i = 1; i < engines.length; ++i) {
    const a = grid[0], b = grid[i];
    if (a.nx !== b.nx || a.ny !== b.ny) {
      console.log(`FAIL ${screen}: ${engines[0]} ${imgs[0].w}x${imgs[0].h} and ${engines[i]} ${imgs[i].w}x${imgs[i].h} are not the same shape`);
      failed = true;
      continue;
    }
    let sum = 0, off = 0;
    for (let c = 0; c < a.nx * a.ny; ++c) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(a.v[c * 3 + k] - b.v[c * 3 + k]);
        sum += d, worst = Math.max(worst, d);
      }
      if (worst > 48) ++off;
    }
    const mean = sum / (a.nx * a.ny * 3), share = off / (a.nx * a.ny);
    const sa = stats(imgs[0]), sb = stats(imgs[i]);
    const ok = mean <= MEAN_LIMIT && share <= CELLS_LIMIT && Math.abs(sa.mean - sb.mean) < 0.03 && Math.abs(sa.green - sb.green) < 0.03;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${screen}: ${engines[0]} vs ${engines[i]}: mean difference ${mean.toFixed(1)} (<= ${MEAN_LIMIT}), ` +
                `${(share * 100).toFixed(1)}% of cells off (<= ${CELLS_LIMIT * 100}%), luminance ${sa.mean.toFixed(3)} vs ${sb.mean.toFixed(3)}, ` +
                `green ${sa.green.toFixed(3)} vs ${sb.green.toFixed(3)}`);
    if (!ok) failed = true;
  }
}
process.exit(failed ? 1 : 0);
