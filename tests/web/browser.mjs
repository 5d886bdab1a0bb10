// Headless Chromium driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: JSON messages ending in a NUL byte on file
// descriptors 3 and 4), and a static server for the page's folder on
// 127.0.0.1 at a free port. Nothing is downloaded: the browser is the
// system's own.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { inflateSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.font': 'application/octet-stream',
};

// Serves the files of `folder` (and nothing outside it) on 127.0.0.1.
export async function serve(folder) {
  const root = normalize(folder) + sep;
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    let body = null;
    if (file.startsWith(root)) {
      try {
        if (statSync(file).isFile()) body = readFileSync(file);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Stopped: no new connection, and those kept alive closed.
  const close = () => {
    server.close();
    server.closeAllConnections();
  };
  return {url: `http://127.0.0.1:${server.address().port}/`, close};
}

// The pixels of an 8-bit RGB or RGBA PNG without interlacing (as Chromium's
// screenshots are): {width, height, rgb(x, y)}.
export function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const depth = png[24], type = png[25], interlaced = png[28];
  if (depth !== 8 || (type !== 2 && type !== 6) || interlaced) throw new Error('an unexpected kind of PNG');
  const channels = type === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), kind = png.toString('latin1', at + 4, at + 8);
    if (kind === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      if (filter === 2) value += up;
      if (filter === 3) value += (left + up) >> 1;
      if (filter === 4) {
        const estimate = left + up - corner;
        const [a, b, c] = [Math.abs(estimate - left), Math.abs(estimate - up), Math.abs(estimate - corner)];
        value += a <= b && a <= c ? left : b <= c ? up : corner;
      }
      pixels[y * stride + i] = value & 255;
    }
  }
  return {width, height, rgb: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)],
          alpha: (x, y) => channels === 4 ? pixels[(y * width + x) * channels + 3] : 255};
}

export class Browser {
  // Starts Chromium headless with a fresh profile.
  // `ratio`: device pixels a CSS pixel, as a screen of that density has.
  static async launch(chromium, {width = 720, height = 400, ratio = 0} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'whirligo-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-extensions', '--mute-audio', '--hide-scrollbars',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
      '--remote-debugging-pipe', 'about:blank',
    ];
    if (ratio) args.unshift(`--force-device-scale-factor=${ratio}`);
    // Chromium's sandbox cannot run as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(chromium, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    let log = '';
    child.stderr.on('data', (chunk) => { log = (log + chunk).slice(-4000); });
    const browser = new Browser(child, profile, () => log);
    // The tab Chromium opens by itself, closed once a page of ours is open.
    const {targetInfos} = await browser.send('Target.getTargets');
    browser.firstTabs = targetInfos.filter((target) => target.type === 'page').map((target) => target.targetId);
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = false;
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    child.on('exit', () => {
      this.exited = true;
      for (const {reject} of this.pending.values()) reject(new Error(`chromium ended: ${this.log()}`));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error(`chromium ended: ${this.log()}`));
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method}));
  }

  // A new tab of the given size.
  async newPage({width = 720, height = 400} = {}) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    for (const first of this.firstTabs.splice(0)) await this.send('Target.closeTarget', {targetId: first});
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    await page.resize(width, height);
    return page;
  }

  // Chromium's process and all that it started, by their ids.
  processes() {
    const parents = new Map();
    let entries;
    try {
      entries = readdirSync('/proc').filter((name) => /^\d+$/.test(name));
    } catch {
      return [];
    }
    for (const pid of entries) {
      try {
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      } catch {
        // gone already
      }
    }
    const ours = new Set([this.child.pid]);
    for (let grown = true; grown;) {
      grown = false;
      for (const [pid, parent] of parents) {
        if (!ours.has(pid) && ours.has(parent)) {
          ours.add(pid);
          grown = true;
        }
      }
    }
    return [...ours];
  }

  // The memory of Chromium and all its processes, in bytes: the sum of
  // their proportional set sizes (each shared page shared out among the
  // processes that map it); null where /proc has none.
  memoryBytes() {
    let total = 0, any = false;
    for (const pid of this.processes()) {
      try {
        const pss = /^Pss:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
        if (pss) {
          total += Number(pss[1]) * 1024;
          any = true;
        }
      } catch {
        // gone already, or not ours to read
      }
    }
    return any ? total : null;
  }

  // The processor time used so far, in seconds, by Chromium and all its
  // processes (total) and by its workers' threads (worker), from /proc;
  // null where there is none.
  cpuSeconds() {
    const numbers = (path) => {
      const stat = readFileSync(path, 'utf8');
      return {name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')),
              fields: stat.slice(stat.lastIndexOf(')') + 2).split(' ')};
    };
    const ours = this.processes();
    if (ours.length === 0) return null;
    let total = 0, worker = 0;
    for (const pid of ours) {
      let threads = [];
      try {
        threads = readdirSync(`/proc/${pid}/task`);
      } catch {
        continue;
      }
      for (const tid of threads) {
        try {
          const {name, fields} = numbers(`/proc/${pid}/task/${tid}/stat`);
          const ticks = Number(fields[11]) + Number(fields[12]);
          total += ticks;
          if (name.startsWith('DedicatedWorker')) worker += ticks;
        } catch {
          // gone already
        }
      }
    }
    return {total: total / 100, worker: worker / 100};  // USER_HZ
  }

  async close() {
    if (!this.exited) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const deadline = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(deadline);
    }
    rmSync(this.profile, {recursive: true, force: true});
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    // Requests that failed or were answered with an error status.
    this.failedRequests = [];
    const urls = new Map();
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Network.requestWillBeSent') urls.set(message.params.requestId, message.params.request.url);
      if (message.method === 'Network.responseReceived' && message.params.response.status >= 400) {
        this.failedRequests.push(`${message.params.response.url}: ${message.params.response.status}`);
      }
      if (message.method === 'Network.loadingFailed' && !message.params.canceled) {
        this.failedRequests.push(`${urls.get(message.params.requestId) ?? message.params.requestId}: ${message.params.errorText}`);
      }
      if (message.method === 'Runtime.exceptionThrown') {
        this.errors.push(message.params.exceptionDetails.exception?.description ??
                         message.params.exceptionDetails.text);
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async resize(width, height, {deviceScaleFactor = 1, mobile = false} = {}) {
    await this.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor, mobile});
  }

  async goto(url) {
    const loaded = new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId === this.sessionId && message.method === 'Page.loadEventFired') {
          this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.browser.listeners.push(listener);
    });
    const result = await this.send('Page.navigate', {url});
    if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
    await loaded;
  }

  // The value of a JavaScript expression in the page (awaited if a promise).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails) {
      throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  // Polls the expression until it gives a true value, or fails at the
  // deadline with `what`.
  async waitFor(expression, what, seconds = 10) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`no ${what} within ${seconds} s${this.errorText()}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  errorText() { return this.errors.length ? `; page errors: ${this.errors.join('; ')}` : ''; }

  // A key pressed and released: key is the DOM key value ("Escape", " ", "a").
  async press(key) {
    const special = {Escape: [27, 'Escape', ''], Enter: [13, 'Enter', '\r'], ' ': [32, 'Space', ' ']};
    const [code, name, text] = special[key] ??
        [key.toUpperCase().charCodeAt(0), `Key${key.toUpperCase()}`, key];
    const event = {key, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, text};
    await this.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', ...event});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event, text: undefined});
  }

  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  // A finger put down at x, y, and lifted.
  async touchStart(x, y) {
    await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  }

  async touchEnd() {
    await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  // Taps at x, y, one after another: all their events sent at once (they
  // arrive in order), so that no wait for an answer on a loaded machine
  // stretches a tap into a long press or a double tap into two taps.
  async tap(x, y, times = 1) {
    const events = [];
    for (let i = 0; i < times; ++i) {
      events.push(this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]}));
      events.push(this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}));
    }
    await Promise.all(events);
  }

  async moveMouse(x, y) {
    await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
  }

  // Chromium's own figures for the page (TaskDuration: seconds of work on
  // the main thread so far, and so on).
  async metrics() {
    const {metrics} = await this.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map(({name, value}) => [name, value]));
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }
}
