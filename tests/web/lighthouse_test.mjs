// The web's own audit of the page: Lighthouse (tests/web/lighthouse, put
// there by npm ci) with the system's Chromium, headless, on the page as
// make web-run serves it (web/serve.mjs). Each of performance,
// accessibility, best practices and SEO must score at least 95.
//
//   node lighthouse_test.mjs PAGE_FOLDER CHROMIUM
//
// Exit status 0: passed, 1: failed, 77: skipped (no page, no Chromium, or
// Lighthouse not installed).
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveFolder } from '../../web/serve.mjs';

const kSkip = 77;
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];
const kLeast = 0.95;
const here = dirname(fileURLToPath(import.meta.url));
const cli = join(here, 'lighthouse', 'node_modules', 'lighthouse', 'cli', 'index.js');
const [folder, chromium] = process.argv.slice(2);

async function main() {
  if (!existsSync(join(folder, 'index.html'))) {
    console.log(`skipped: no page in ${folder} (make web)`);
    return kSkip;
  }
  if (!chromium || !existsSync(chromium)) {
    console.log('skipped: no Chromium (Debian package chromium)');
    return kSkip;
  }
  if (!existsSync(cli)) {
    console.log(`skipped: Lighthouse is not installed (npm ci --prefix ${join(here, 'lighthouse')})`);
    return kSkip;
  }
  const server = await serveFolder(folder);
  const scratch = mkdtempSync(join(tmpdir(), 'whirligo-lighthouse-'));
  const report = join(scratch, 'report.json');
  // Chromium's sandbox cannot run as root.
  const flags = ['--headless=new', '--disable-gpu', `--user-data-dir=${join(scratch, 'profile')}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  try {
    await new Promise((resolve, reject) => {
      execFile(process.execPath, [cli, server.url, `--chrome-path=${chromium}`, `--chrome-flags=${flags.join(' ')}`,
                                  '--output=json', `--output-path=${report}`, `--only-categories=${kCategories.join(',')}`,
                                  '--quiet'],
               {timeout: 150_000}, (error, stdout, stderr) => {
        if (error) reject(new Error(`lighthouse failed: ${error.message}\n${stderr.slice(-2000)}`));
        else resolve();
      });
    });
    const result = JSON.parse(readFileSync(report, 'utf8'));
    if (result.runtimeError) throw new Error(`lighthouse: ${result.runtimeError.code} ${result.runtimeError.message}`);
    const scores = kCategories.map((name) => [name, result.categories[name]?.score ?? null]);
    console.log(`lighthouse ${result.lighthouseVersion}: ${scores.map(([name, score]) =>
        `${name} ${score === null ? 'none' : Math.round(score * 100)}`).join(', ')}`);
    const low = scores.filter(([, score]) => score === null || score < kLeast);
    if (low.length > 0) {
      const failing = Object.values(result.audits)
          .filter((audit) => audit.score !== null && audit.score < 1 &&
                  !['informative', 'notApplicable', 'manual'].includes(audit.scoreDisplayMode))
          .map((audit) => `${audit.id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
      throw new Error(`below ${kLeast * 100}: ${low.map(([name]) => name).join(', ')}; audits short of full marks: ` +
                      failing.join('; '));
    }
  } finally {
    server.close();
    rmSync(scratch, {recursive: true, force: true});
  }
  return 0;
}

main().then((status) => { process.exitCode = status; }, (error) => {
  console.error(`FAILED: ${error.message}`);
  process.exitCode = 1;
});
