// Puts screenshots side by side in one PNG, each cut to the same box, with a thin gap:
//   node scripts/montage.mjs [--shrink N] OUT.png COLUMNS X0,Y0,X1,Y1 IN.png...
// The box is in fractions of each picture's width and height (0,0 the top left). --shrink N
// first averages each N x N block of pixels into one (a 3x page shot back to CSS pixels).
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { decodePng } from '../tests/web/png.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--shrink');
const shrink = at >= 0 ? Number(args.splice(at, 2)[1]) : 1;
const [out, columnsArg, boxArg, ...inputs] = args;
if (!out || !inputs.length) {
  console.error('usage: node scripts/montage.mjs OUT.png COLUMNS X0,Y0,X1,Y1 IN.png...');
  process.exit(2);
}
const columns = Number(columnsArg), box = boxArg.split(',').map(Number), gap = 4;
const smaller = ({ w, h, px }) => {
  const W = Math.floor(w / shrink), H = Math.floor(h / shrink), out = Buffer.alloc(W * H * 3);
  for (let y = 0; y < H; ++y)
    for (let x = 0; x < W; ++x)
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (let j = 0; j < shrink; ++j)
          for (let i = 0; i < shrink; ++i) sum += px[((y * shrink + j) * w + x * shrink + i) * 3 + c];
        out[(y * W + x) * 3 + c] = Math.round(sum / (shrink * shrink));
      }
  return { w: W, h: H, px: out };
};
const pictures = inputs.map((f) => decodePng(readFileSync(f))).map((p) => (shrink > 1 ? smaller(p) : p));
const cut = pictures.map(({ w, h, px }) => {
  const [x0, y0, x1, y1] = [box[0] * w, box[1] * h, box[2] * w, box[3] * h].map(Math.round);
  return { x0, y0, w: x1 - x0, h: y1 - y0, src: w, px };
});
const cw = cut[0].w, ch = cut[0].h, rows = Math.ceil(cut.length / columns);
const W = columns * cw + (columns + 1) * gap, H = rows * ch + (rows + 1) * gap;
const rgb = Buffer.alloc(W * H * 3, 24);
cut.forEach((c, i) => {
  const ox = gap + (i % columns) * (cw + gap), oy = gap + Math.floor(i / columns) * (ch + gap);
  for (let y = 0; y < ch; ++y)
    c.px.copy(rgb, ((oy + y) * W + ox) * 3, ((c.y0 + y) * c.src + c.x0) * 3, ((c.y0 + y) * c.src + c.x0 + cw) * 3);
});
const raw = Buffer.alloc((W * 3 + 1) * H);
for (let y = 0; y < H; ++y) rgb.copy(raw, y * (W * 3 + 1) + 1, y * W * 3, (y + 1) * W * 3);
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const head = Buffer.alloc(8), tail = Buffer.alloc(4);
  head.writeUInt32BE(data.length, 0), head.write(type, 4, 'ascii');
  tail.writeUInt32BE(crc(Buffer.concat([Buffer.from(type, 'ascii'), data])), 0);
  return Buffer.concat([head, data, tail]);
};
const ihdr = Buffer.alloc(13);
ihdr.writeUInt32BE(W, 0), ihdr.writeUInt32BE(H, 4), ihdr.set([8, 2, 0, 0, 0], 8);
writeFileSync(out, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
  chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
