// Makes the page one HTML file that runs from file:// with no server: the
// page with its worker's script (built with the wasm inside it) in a script
// element of its own, from which the page makes the worker through a Blob
// URL, and the fonts inside that script; the fonts' notices (the .txt
// files given) in elements of their own. The file has no manifest and no
// service worker, which need a server.
//
//   node make_single_file.mjs INDEX.html WORKER.js OUT.html FONT... [NOTICE.txt...]
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [indexPath, workerPath, outPath, ...given] = process.argv.slice(2);
const fonts = given.filter((path) => !path.endsWith('.txt')), notices = given.filter((path) => path.endsWith('.txt'));
if (!outPath || fonts.length === 0) {
  console.error('usage: node make_single_file.mjs INDEX.html WORKER.js OUT.html FONT... [NOTICE.txt...]');
  process.exit(2);
}
const files = Object.fromEntries(fonts.map((font) => [basename(font), readFileSync(font).toString('base64')]));
const worker = `self.whirligoFiles = ${JSON.stringify(files)};\n${readFileSync(workerPath, 'utf8')}`;
// The script's text ends at the first "</script" whatever it stands in.
if (/<\/script/i.test(worker)) throw new Error(`${workerPath} holds "</script", which would end its element`);
const page = readFileSync(indexPath, 'utf8');
const manifest = /^<link rel="manifest"[^>]*>\n/m;
const script = '<script>\n';
if (!manifest.test(page) || !page.includes(script)) throw new Error(`${indexPath}: no manifest link or script to place the worker before`);
const noticeText = notices.map((path) => {
  const text = readFileSync(path, 'utf8');
  if (/<\/script/i.test(text)) throw new Error(`${path} holds "</script", which would end its element`);
  return `<script type="text/plain" class="notice" data-file="${basename(path)}">\n${text}</script>\n`;
}).join('');
const single = page.replace(manifest, '')
    .replace(script, `${noticeText}<script type="text/plain" id="whirligo-worker">${worker}</script>\n${script}`);
writeFileSync(outPath, single);
