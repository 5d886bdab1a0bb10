// Draws the page's icons (for the web app manifest): the display in small,
// a blue screen in a white double frame split by a single line, with a bar
// and a progress bar, on a grid of 16 x 16 cells scaled to the size; and
// writes them as PNG files.
//
//   node make_icons.mjs OUT_FOLDER SIZE...
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const kBlack = [0, 0, 0], kBlue = [0, 0, 170], kWhite = [255, 255, 255], kGreen = [85, 255, 85],
      kYellow = [255, 255, 85], kCyan = [85, 255, 255];

// The colour of the icon at (x, y) on a 16 x 16 grid, each in 0-16.
function colourAt(x, y) {
  const on = (a, b, at) => at >= a && at < b;
  if (!on(1, 15, x) || !on(1, 15, y)) return kBlack;
  const outer = (x < 1.5 || x >= 14.5 || y < 1.5 || y >= 14.5);
  const inner = on(2, 2.5, x) || on(13.5, 14, x) || on(2, 2.5, y) || on(13.5, 14, y);
  if (outer || (inner && on(2, 14, x) && on(2, 14, y))) return kWhite;
  if (on(7.75, 8.25, y)) return kWhite;
  if (on(4, 10, x) && on(4, 5, y)) return kGreen;
  if (on(4, 7, x) && on(5.75, 6.75, y)) return kCyan;
  if (on(4, 11.5, x) && on(10, 11.5, y)) return kYellow;
  return kBlue;
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (kind, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(kind, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
};

export function iconPng(size) {
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    raw[y * (size * 3 + 1)] = 0;  // no filter
    for (let x = 0; x < size; ++x) {
      const colour = colourAt((x + 0.5) * 16 / size, (y + 0.5) * 16 / size);
      raw.set(colour, y * (size * 3 + 1) + 1 + x * 3);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8-bit RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

const [out, ...sizes] = process.argv.slice(2);
if (!out || sizes.length === 0) {
  console.error('usage: node make_icons.mjs OUT_FOLDER SIZE...');
  process.exit(2);
}
for (const size of sizes) writeFileSync(join(out, `icon-${size}.png`), iconPng(Number(size)));
