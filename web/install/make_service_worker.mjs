// Writes the page's service worker from its template: the files it keeps
// (index.html as the page's address "./", and the files given), each with
// the SHA-256 of its contents, and a version made of them all, so that
// every change of any file makes a new version.
//
//   node make_service_worker.mjs TEMPLATE OUT FOLDER FILE...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, out, folder, ...files] = process.argv.slice(2);
if (!folder || files.length === 0) {
  console.error('usage: node make_service_worker.mjs TEMPLATE OUT FOLDER FILE...');
  process.exit(2);
}
const sha256 = (data) => createHash('sha256').update(data).digest('hex');
const kept = files.map((file) => [file === 'index.html' ? './' : file, sha256(readFileSync(join(folder, file)))]);
const version = sha256(kept.map(([file, hash]) => `${file}\0${hash}`).join('\n')).slice(0, 16);
const text = readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(kept));
writeFileSync(out, text);
