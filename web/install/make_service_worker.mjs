// Writes the page's service worker from its template: the files it keeps
// (the page's address "./" and the files given) and a version made of their
// contents, so that every change of any file makes a new version.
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
const hash = createHash('sha256');
for (const file of files) hash.update(file).update('\0').update(readFileSync(join(folder, file)));
const version = hash.digest('hex').slice(0, 16);
const text = readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(['./', ...files]));
writeFileSync(out, text);
