// Serves the page's folder on 127.0.0.1 as a web server should: each file
// with its type, gzipped for a browser that takes gzip, with an ETag and
// Cache-Control: no-cache (kept, and asked again with If-None-Match, so an
// update is never missed), and nothing outside the folder.
//
//   node serve.mjs FOLDER [PORT]     (port 0: any free one; the address is printed)
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/manifest+json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.font': 'application/octet-stream',
};

// Starts the server; resolves to {url, close}. `onResponse(path, status,
// referer)`, where given, hears of every response (the tests count them).
export async function serveFolder(folder, port = 0, {onResponse = null} = {}) {
  const root = normalize(folder) + sep;
  const cache = new Map();  // path: {mtime, body, gzipped, etag}
  const read = (file) => {
    const stat = statSync(file);
    if (!stat.isFile()) return null;
    const kept = cache.get(file);
    if (kept && kept.mtime === stat.mtimeMs) return kept;
    const body = readFileSync(file);
    const entry = {mtime: stat.mtimeMs, body, gzipped: gzipSync(body, {level: 9}),
                   etag: `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}"`};
    cache.set(file, entry);
    return entry;
  };
  const server = createServer((request, response) => {
    if (onResponse) {
      response.on('finish', () => onResponse(new URL(request.url, 'http://127.0.0.1').pathname, response.statusCode,
                                             request.headers.referer ?? ''));
    }
    let entry = null, file = '';
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      file = normalize(join(root, path === '/' ? 'index.html' : path));
      if (file.startsWith(root)) entry = read(file);
    } catch {
      entry = null;
    }
    if (entry === null || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(entry === null ? 404 : 405, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(entry === null ? 'not found\n' : 'only GET and HEAD\n');
      return;
    }
    const headers = {
      'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': entry.etag,
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const body = gzip ? entry.gzipped : entry.body;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => {
    server.close();
    server.closeAllConnections();
  }};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const {url} = await serveFolder(folder, Number(port));
  console.log(`Whirligo in the browser: ${url} (Ctrl-C stops the server)`);
}
