// Reads the PNGs Chromium writes (8-bit RGB or RGBA, not interlaced) and sums them up by
// simple pixel statistics, as the window test does with its screenshots.
import { inflateSync } from 'node:zlib';

export function decodePng(buf) {
  let pos = 8, w = 0, h = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      w = data.readUInt32BE(0), h = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('PNG: only 8-bit, not interlaced');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('PNG: only RGB or RGBA');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = w * channels;
  const px = Buffer.alloc(w * h * 3), prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < w; ++x) for (let k = 0; k < 3; ++k) px[(y * w + x) * 3 + k] = row[x * channels + k];
    row.copy(prev);
  }
  return { w, h, px };
}

// Mean and spread of luminance, the share of pitch green, and distinct colours at 5 bits a
// channel, over the whole picture or a box of it (fractions of width and height).
export function stats(img, box = [0, 0, 1, 1]) {
  const [x0, y0, x1, y1] = [box[0] * img.w, box[1] * img.h, box[2] * img.w, box[3] * img.h].map(Math.round);
  let n = 0, sum = 0, sum2 = 0, green = 0;
  const colours = new Set();
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const i = (y * img.w + x) * 3, r = img.px[i], g = img.px[i + 1], b = img.px[i + 2];
      const l = (0.299 * r + 0.587 * g + 0.114 * b) / 255;
      ++n, sum += l, sum2 += l * l;
      if (g > 60 && g > r + 20 && g > b + 20) ++green;
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    }
  const mean = sum / n;
  return { mean, std: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), green: green / n, colours: colours.size };
}
