// Makes the page one HTML file that runs from file:// with no server: the
// page with its worker's script (built with the wasm inside it) in a script
// element of its own, from which the page makes the worker through a Blob
// URL, and the fonts inside that script. The file has no manifest and no
// service worker, which need a server.
//
//   node make_single_file.mjs INDEX.html WORKER.js OUT.html FONT...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [indexPath, workerPath, outPath, ...fonts] = process.argv.slice(2);
if (!outPath || fonts.length === 0) {
  console.error('usage: node make_single_file.mjs INDEX.html WORKER.js OUT.html FONT...');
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
const single = page.replace(manifest, '')
    .replace(script, `<script type="text/plain" id="whirligo-worker">${worker}</script>\n${script}`);
writeFileSync(outPath, single);
