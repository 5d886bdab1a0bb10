// Writes the C++ source of the glyphs built into a native binary from the
// font files that convert_font.mjs and convert_psf_font.mjs make (their
// header, a form feed, then the glyphs): BuiltInFont(16) and BuiltInFont(8)
// of pixels/builtin_fonts.h.
//
//   node font_source.mjs OUT.cpp FONT8x16.font FONT8x8.font
import { readFileSync, writeFileSync } from 'node:fs';

const [outPath, font16Path, font8Path] = process.argv.slice(2);
if (!font8Path) {
  console.error('usage: node font_source.mjs OUT.cpp FONT8x16.font FONT8x8.font');
  process.exit(2);
}

// The glyphs of a font file: what follows the header's form feed.
function glyphs(path, height) {
  const data = readFileSync(path);
  const start = data.indexOf(0x0c) + 1;
  if (start === 0 || data.length - start !== 256 * height) throw new Error(`${path}: not 256 glyphs of ${height} rows`);
  return data.subarray(start);
}

function array(name, bytes) {
  const lines = [];
  for (let at = 0; at < bytes.length; at += 16) {
    lines.push('    ' + Array.from(bytes.subarray(at, at + 16), (b) => `0x${b.toString(16).padStart(2, '0')},`).join(' '));
  }
  return `constexpr std::array<std::uint8_t, ${bytes.length}> ${name}{\n${lines.join('\n')}\n};\n`;
}

writeFileSync(outPath, `// Made at build time by pixels/font/font_source.mjs from the converted
// fonts (their notices: pixels/font/font_notice.txt, font8_notice.txt).
#include "pixels/builtin_fonts.h"

#include <array>

namespace whirligo {

namespace {

${array('kGlyphs16', glyphs(font16Path, 16))}
${array('kGlyphs8', glyphs(font8Path, 8))}
}  // namespace

std::span<const std::uint8_t> BuiltInFont(int height) {
  if (height == kShortCellHeight) return kGlyphs8;
  return kGlyphs16;
}

}  // namespace whirligo
`);
