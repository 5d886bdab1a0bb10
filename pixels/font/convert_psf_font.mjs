// Converts a PSF console font of 256 glyphs 8 pixels wide in code-page
// order into the page's font file (as convert_font.mjs does for PCF): a text
// header with the font's notice and licence, a form feed, then 256 glyphs of
// HEIGHT bytes, one byte a row, the leftmost pixel in the highest bit.
// CODE=FONT:GLYPH takes the glyph for CODE from another font of the same
// face, where the base font's code page has another character there.
//
//   node convert_psf_font.mjs FONT.psf.gz NOTICE.txt OUT.font [CODE=FONT.psf.gz:GLYPH ...]
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

const [fontPath, noticePath, outPath, ...borrowed] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node convert_psf_font.mjs FONT.psf.gz NOTICE.txt OUT.font [CODE=FONT.psf.gz:GLYPH ...]');
  process.exit(2);
}

// The glyphs of a PSF font (version 1 or 2) 8 pixels wide: {height, glyph(i)}.
function readPsf(path) {
  let data = readFileSync(path);
  if (data[0] === 0x1f && data[1] === 0x8b) data = gunzipSync(data);
  let start, count, size, height, width;
  if (data[0] === 0x36 && data[1] === 0x04) {
    start = 4;
    count = (data[2] & 1) !== 0 ? 512 : 256;
    height = size = data[3];
    width = 8;
  } else if (data.readUInt32LE(0) === 0x864ab572) {
    start = data.readUInt32LE(8);
    count = data.readUInt32LE(16);
    size = data.readUInt32LE(20);
    height = data.readUInt32LE(24);
    width = data.readUInt32LE(28);
  } else {
    throw new Error(`${path}: not a PSF font`);
  }
  if (width !== 8 || size !== height || count < 256) throw new Error(`${path}: not 256 glyphs 8 pixels wide`);
  return {height, glyph: (i) => data.subarray(start + i * size, start + (i + 1) * size)};
}

const font = readPsf(fontPath);
const out = Buffer.alloc(256 * font.height);
for (let code = 0; code < 256; ++code) font.glyph(code).copy(out, code * font.height);
for (const borrow of borrowed) {
  const [, code, path, glyph] = borrow.match(/^(\d+)=(.+):(\d+)$/) ?? [];
  if (code === undefined) throw new Error(`${borrow}: not CODE=FONT:GLYPH`);
  const other = readPsf(path);
  if (other.height !== font.height) throw new Error(`${path}: not ${font.height} pixels high`);
  other.glyph(Number(glyph)).copy(out, Number(code) * font.height);
}

const notice = readFileSync(noticePath, 'utf8').replace(/\f/g, '');
writeFileSync(outPath, Buffer.concat([Buffer.from(notice + '\f', 'utf8'), out]));
