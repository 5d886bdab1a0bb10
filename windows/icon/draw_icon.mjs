// Draws the display's icon, windows/icon/whirligo.ico: the screen in small,
// a double white frame on the PC's blue split into two panels by a single
// rule, with bars in the panels' colours creeping across them. Three sizes
// (16, 32 and 48 pixels), each a 32-bit image with its mask, as Windows
// takes them. The .ico is kept in the tree; run this again after a change:
//
//   node windows/icon/draw_icon.mjs windows/icon/whirligo.ico
import { writeFileSync } from 'node:fs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node draw_icon.mjs OUT.ico');
  process.exit(2);
}

// PC colours as [red, green, blue].
const blue = [0, 0, 170], white = [255, 255, 255], yellow = [255, 255, 85], lightGreen = [85, 255, 85],
      lightCyan = [85, 255, 255], lightRed = [255, 85, 85], lightMagenta = [255, 85, 255], grey = [170, 170, 170];

// The picture at size n (pixels a side), as rows of [r, g, b].
function draw(n) {
  const image = Array.from({length: n}, () => Array.from({length: n}, () => blue));
  const put = (x, y, colour) => {
    if (x >= 0 && y >= 0 && x < n && y < n) image[y][x] = colour;
  };
  const hline = (x0, x1, y, colour) => { for (let x = x0; x <= x1; ++x) put(x, y, colour); };
  const vline = (x, y0, y1, colour) => { for (let y = y0; y <= y1; ++y) put(x, y, colour); };
  const box = (at) => {
    hline(at, n - 1 - at, at, white);
    hline(at, n - 1 - at, n - 1 - at, white);
    vline(at, at, n - 1 - at, white);
    vline(n - 1 - at, at, n - 1 - at, white);
  };
  // The frame: double from 32 pixels on, single below.
  const unit = n / 16;
  const frames = n >= 32 ? [0, Math.max(2, Math.floor(unit) + 1)] : [0];
  for (const at of frames) box(at);
  const inner = frames[frames.length - 1] + 1;
  const middle = Math.floor(n / 2);
  // The rule between the panels, meeting the inner frame line.
  hline(inner - 1, n - inner, middle, white);
  // Bars: each a row of `thick` pixels, a blank row between.
  const thick = Math.max(1, Math.floor(unit));
  const bars = (top, bottom, colours, lengths) => {
    let y = top + 1;
    const width = n - 2 * inner - 2;
    for (let i = 0; i < colours.length && y + thick - 1 < bottom; ++i) {
      const length = Math.max(1, Math.round(width * lengths[i]));
      for (let t = 0; t < thick; ++t) hline(inner + 1, inner + length, y + t, colours[i]);
      y += thick + Math.max(1, Math.floor(thick / 2));
    }
  };
  bars(inner - 1, middle, [yellow, lightGreen, lightCyan, yellow], [0.85, 0.5, 0.7, 0.35]);
  bars(middle, n - inner, [lightRed, lightMagenta, grey, lightRed], [0.6, 0.9, 0.4, 0.75]);
  return image;
}

// One image of the .ico: a BITMAPINFOHEADER of twice the height (the
// image and its mask), the pixels bottom row first as BGRA, then the mask
// (all clear: every pixel shows), rows padded to 4 bytes.
function bitmap(n) {
  const image = draw(n);
  const maskRow = Math.ceil(n / 32) * 4;
  const data = Buffer.alloc(40 + n * n * 4 + maskRow * n);
  data.writeUInt32LE(40, 0);
  data.writeInt32LE(n, 4);
  data.writeInt32LE(2 * n, 8);
  data.writeUInt16LE(1, 12);
  data.writeUInt16LE(32, 14);
  data.writeUInt32LE(n * n * 4 + maskRow * n, 20);
  let at = 40;
  for (let y = n - 1; y >= 0; --y) {
    for (let x = 0; x < n; ++x) {
      const [r, g, b] = image[y][x];
      data.writeUInt8(b, at++);
      data.writeUInt8(g, at++);
      data.writeUInt8(r, at++);
      data.writeUInt8(255, at++);
    }
  }
  return data;
}

const sizes = [16, 32, 48];
const images = sizes.map(bitmap);
const header = Buffer.alloc(6 + 16 * sizes.length);
header.writeUInt16LE(0, 0);
header.writeUInt16LE(1, 2);
header.writeUInt16LE(sizes.length, 4);
let offset = header.length;
sizes.forEach((n, i) => {
  const at = 6 + 16 * i;
  header.writeUInt8(n, at);
  header.writeUInt8(n, at + 1);
  header.writeUInt8(0, at + 2);
  header.writeUInt8(0, at + 3);
  header.writeUInt16LE(1, at + 4);
  header.writeUInt16LE(32, at + 6);
  header.writeUInt32LE(images[i].length, at + 8);
  header.writeUInt32LE(offset, at + 12);
  offset += images[i].length;
});
writeFileSync(out, Buffer.concat([header, ...images]));
