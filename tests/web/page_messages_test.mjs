// The page (web/index.html) and its worker (web/page_worker.js) talk in
// messages named by their type: every type one side sends, the other
// handles, and every type one side handles, the other sends. A misspelt or
// forgotten name fails here, without a browser.
//
//   node page_messages_test.mjs WEB_SOURCE_FOLDER
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const folder = process.argv[2];
const read = (name) => readFileSync(join(folder, name), 'utf8');
const names = (text, pattern) => new Set([...text.matchAll(pattern)].map((match) => match[1]));
// A message posted as it is built, or built by an arrow function for posting.
const sent = (text) => names(text, /(?:postMessage\((?:Object\.assign\()?|=> \()\{type: '(\w+)'/g);
const handled = (text) => new Set([...names(text, /case '(\w+)':/g), ...names(text, /message\.type === '(\w+)'/g)]);

const page = read('index.html'), worker = read('page_worker.js');
const faults = [];
const compare = (from, to, sentTypes, handledTypes) => {
  for (const type of sentTypes) if (!handledTypes.has(type)) faults.push(`${from} sends '${type}', which ${to} does not handle`);
  for (const type of handledTypes) if (!sentTypes.has(type)) faults.push(`${to} handles '${type}', which ${from} never sends`);
};
compare('the page', 'the worker', sent(page), handled(worker));
compare('the worker', 'the page', sent(worker), handled(page));
if (sent(page).size === 0 || sent(worker).size === 0) faults.push('no messages found: the patterns no longer match');
if (faults.length > 0) {
  console.error(`FAILED: ${faults.join('; ')}`);
  process.exitCode = 1;
} else {
  console.log(`page to worker: ${[...sent(page)].join(', ')}; worker to page: ${[...sent(worker)].join(', ')}`);
}
