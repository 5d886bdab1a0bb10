// Converts an X11 PCF bitmap font of 256 glyphs in code page 437 order (8
// pixels wide, 16 high) into the page's font file: a text header with the
// font's copyright notice and licence, a form feed, then 256 glyphs of 16
// bytes, one byte a row, the leftmost pixel in the highest bit. A code the
// font has no glyph for stays blank.
//
//   node convert_font.mjs FONT.pcf.gz NOTICE.txt OUT.font
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

const [fontPath, noticePath, outPath] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node convert_font.mjs FONT.pcf.gz NOTICE.txt OUT.font');
  process.exit(2);
}

let data = readFileSync(fontPath);
if (data[0] === 0x1f && data[1] === 0x8b) data = gunzipSync(data);
if (data.toString('latin1', 0, 4) !== '\x01fcp') throw new Error(`${fontPath}: not a PCF font`);

const kAccelerators = 1 << 1, kMetrics = 1 << 2, kBitmaps = 1 << 3, kEncodings = 1 << 5,
      kBdfAccelerators = 1 << 8;
const tables = new Map();
const tableCount = data.readUInt32LE(4);
for (let i = 0; i < tableCount; ++i) {
  const at = 8 + 16 * i;
  tables.set(data.readUInt32LE(at), {format: data.readUInt32LE(at + 4), offset: data.readUInt32LE(at + 12)});
}

// A table's reader: each table states its own byte order.
function table(type) {
  const entry = tables.get(type);
  if (!entry) throw new Error(`${fontPath}: no table ${type}`);
  const format = data.readUInt32LE(entry.offset);
  const big = (format & 4) !== 0;
  let at = entry.offset + 4;
  const reader = {
    format,
    u8: () => data.readUInt8(at++),
    i8: () => data.readInt8(at++),
    u16: () => { const v = big ? data.readUInt16BE(at) : data.readUInt16LE(at); at += 2; return v; },
    i16: () => { const v = big ? data.readInt16BE(at) : data.readInt16LE(at); at += 2; return v; },
    u32: () => { const v = big ? data.readUInt32BE(at) : data.readUInt32LE(at); at += 4; return v; },
    i32: () => { const v = big ? data.readInt32BE(at) : data.readInt32LE(at); at += 4; return v; },
    at: () => at,
  };
  return reader;
}

const accelerators = table(tables.has(kBdfAccelerators) ? kBdfAccelerators : kAccelerators);
for (let i = 0; i < 8; ++i) accelerators.u8();  // the flags
const fontAscent = accelerators.i32();
const fontDescent = accelerators.i32();
if (fontAscent + fontDescent !== 16) throw new Error(`${fontPath}: not 16 pixels high`);

const metricsTable = table(kMetrics);
const compressed = (metricsTable.format & 0x100) !== 0;
const glyphCount = compressed ? metricsTable.u16() : metricsTable.u32();
const metrics = [];
for (let i = 0; i < glyphCount; ++i) {
  if (compressed) {
    const m = [0, 0, 0, 0, 0].map(() => metricsTable.u8() - 0x80);
    metrics.push({left: m[0], right: m[1], width: m[2], ascent: m[3], descent: m[4]});
  } else {
    const m = [0, 0, 0, 0, 0].map(() => metricsTable.i16());
    metricsTable.u16();  // attributes
    metrics.push({left: m[0], right: m[1], width: m[2], ascent: m[3], descent: m[4]});
  }
}

const bitmapTable = table(kBitmaps);
const rowPad = 1 << (bitmapTable.format & 3);
const msbFirst = (bitmapTable.format & 8) !== 0;
if (bitmapTable.u32() !== glyphCount) throw new Error(`${fontPath}: bitmap count`);
const offsets = [];
for (let i = 0; i < glyphCount; ++i) offsets.push(bitmapTable.u32());
for (let i = 0; i < 4; ++i) bitmapTable.u32();  // the sizes for each row padding
const bitmapStart = bitmapTable.at();

const encodingTable = table(kEncodings);
const minByte2 = encodingTable.i16(), maxByte2 = encodingTable.i16();
const minByte1 = encodingTable.i16(), maxByte1 = encodingTable.i16();
encodingTable.i16();  // the default character
if (minByte1 !== 0 || maxByte1 !== 0) throw new Error(`${fontPath}: not a single-byte font`);
const glyphOf = new Array(256).fill(0xffff);
for (let code = minByte2; code <= maxByte2; ++code) glyphOf[code] = encodingTable.u16();

const out = Buffer.alloc(256 * 16);
for (let code = 0; code < 256; ++code) {
  const glyph = glyphOf[code];
  if (glyph === 0xffff) continue;  // a code the font lacks stays blank
  const m = metrics[glyph];
  const widthBytes = Math.ceil((m.right - m.left) / 8);
  const stride = Math.ceil(widthBytes / rowPad) * rowPad;
  const base = bitmapStart + offsets[glyph];
  for (let y = 0; y < m.ascent + m.descent; ++y) {
    const row = fontAscent - m.ascent + y;
    if (row < 0 || row >= 16) continue;
    let bits = 0;
    for (let x = 0; x < m.right - m.left; ++x) {
      const byte = data[base + y * stride + (x >> 3)];
      const on = msbFirst ? (byte >> (7 - (x & 7))) & 1 : (byte >> (x & 7)) & 1;
      const column = m.left + x;
      if (on && column >= 0 && column < 8) bits |= 0x80 >> column;
    }
    out[code * 16 + row] = bits;
  }
}

const notice = readFileSync(noticePath, 'utf8').replace(/\f/g, '');
writeFileSync(outPath, Buffer.concat([Buffer.from(notice + '\f', 'utf8'), out]));
