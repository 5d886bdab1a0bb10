// The browser edition in headless Chromium: the page of build/web served on
// 127.0.0.1, checked as a user sees it.
//
//   node browser_test.mjs CASE PAGE_FOLDER CHROMIUM
//
// PAGE_FOLDER holds the page that ships (build/web), whose files the weight
// case weighs; the other cases run the test page beside it (build/web-test),
// the same page with the test hooks' exports that read its screen.
//
// CASE is one of the cases below. Exit status 0: passed, 1: failed, 77:
// skipped (no page built, no Chromium). Waits poll with a deadline; the pace
// is measured over five seconds of the page's own counters.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serveFolder } from '../../web/serve.mjs';
import { Browser, decodePng, serve } from './browser.mjs';

const kSkip = 77;
const [caseName, folder, chromium, ...rest] = process.argv.slice(2);

// The PC's 16 text colours as the VGA shows them.
const kVga = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85],
  [255, 255, 255],
];
const kCellWidth = 9, kCellHeight = 16;
const kExitLines = ['Whirligo by Kalva Dornwick', 'Version: 1.00a', 'Last Updated:02-Sep-92'];
// The help screen's fifteen lines, the same on the page as in the terminal.
const kHelpLines = [
  'Whirligo command line options:',
  '   WHIRLIGO [43|50] [?]',
  'Default is 25 line mode. 43 uses 43 line mode (EGA/VGA only), 50 uses',
  '50 line mode (VGA only). Question mark (?) shows this screen.',
  '',
  'Keys while running:',
  '  Esc - Exit',
  'Enter - Replace a random panel',
  'Space - Redraw whole screen',
  '    A - Toggles AutoChange mode on/off (random panel/screen changes)',
  '    V - Shows version',
  '',
  " A colorful display that makes your computer look like it's DOING something",
  'for crying out loud! Good for impressing the boss and other gullible folks.',
  '',
];

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

// The outer double frame of a screen, whole: corners, sides and the top
// and bottom lines (with the junctions of the single separators, the clock
// text in the top line).
function checkFrame(screen) {
  const {columns, rows, text} = screen;
  check(text.length === rows && text.every((row) => [...row].length === columns),
        `the screen's text is not ${columns} x ${rows}`);
  const cells = text.map((row) => [...row]);
  const top = cells[0], bottom = cells[rows - 1];
  check(top[0] === '╔' && top[columns - 1] === '╗' && bottom[0] === '╚' && bottom[columns - 1] === '╝',
        `the corners are ${top[0]}${top[columns - 1]}${bottom[0]}${bottom[columns - 1]}`);
  const clockStart = 29 + Math.floor((columns - 80) / 2);
  const clock = top.slice(clockStart, clockStart + 19).join('');
  check(/^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d$/.test(clock), `no clock in the top line: ${top.join('')}`);
  for (let column = 1; column < columns - 1; ++column) {
    if (column < clockStart || column >= clockStart + 19) {
      check('═╤'.includes(top[column]), `top line, column ${column + 1}: ${top[column]}`);
    }
    check('═╧'.includes(bottom[column]), `bottom line, column ${column + 1}: ${bottom[column]}`);
  }
  for (let row = 1; row < rows - 1; ++row) {
    check('║╟'.includes(cells[row][0]), `left side, row ${row + 1}: ${cells[row][0]}`);
    check('║╢'.includes(cells[row][columns - 1]), `right side, row ${row + 1}: ${cells[row][columns - 1]}`);
  }
  return clock;
}

// The canvas's pixels with the screen as presented, read in one go (by the
// page's worker, which draws) so that both show the same frame.
async function canvasAndScreen(page) {
  return page.evaluate('whirligo.pixels()');
}

async function load(page, url, query = '') {
  await page.goto(url + query);
  await page.waitFor(`window.whirligo && typeof window.whirligo.firstFrame === 'number'`, 'first frame');
}

const screenIs = (predicate) => `whirligo.screen().then(${predicate})`;
const exitLinesShown = screenIs(`(s) => s.columns === 80 && s.rows === 25 &&
    s.text[0].startsWith(${JSON.stringify(kExitLines[0])})`);
const frameShown = screenIs(`(s) => s.text[0].startsWith('╔')`);
const exitLinesAfterHelp = screenIs(`(s) => s.text.some((row) => row.startsWith(${JSON.stringify(kExitLines[2])}))`);

// The code page 437 characters as the screen's text shows them, by code.
const kCp437 = [...' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ' +
    '[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦' +
    '╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0'];
// A blank is code 32 (the screen never holds 0).
const kCodeOf = new Map(kCp437.map((character, code) => [character, code]).reverse()).set(' ', 32);

// The glyphs of one of the page's font files: the bytes after its header.
function fontGlyphs(folder, name) {
  const bytes = readFileSync(join(folder, name));
  return bytes.subarray(bytes.indexOf(12) + 1);
}

// Every device pixel of the canvas against the screen presented with it:
// each cell the glyph of its code from the page's font (8x8 for cells 8
// pixels high) in the cell's two colours, the ninth column repeating the
// eighth for codes 192-223 and background otherwise, each font pixel a
// whole block of scale x scale device pixels; around the grid, the slivers
// in the first cell's background. Returns how many line glyphs' ninth
// columns were inked.
function checkPicture(picture, folder) {
  const {width, height, scale} = picture;
  const data = Buffer.from(picture.pixels, 'base64');
  check(data.length === width * height * 4, `${data.length} bytes of pixels for ${width} x ${height}`);
  const colourAt = pictureColours(picture, folder);
  let lines = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const {colour: expected, what, line} = colourAt(Math.floor(x / scale), Math.floor(y / scale));
      if (line && x % scale === 0 && y % scale === 0) ++lines;
      const at = (y * width + x) * 4;
      if (data[at] !== expected[0] || data[at + 1] !== expected[1] || data[at + 2] !== expected[2] || data[at + 3] !== 255) {
        throw new Error(`pixel ${x},${y} of ${what} is ${[...data.subarray(at, at + 4)]}, not ${expected}`);
      }
    }
  }
  return {lines};
}

// The colour of each pixel of the picture, by its font pixel (x, y) counted
// from the picture's top left: the cell's glyph from the page's font in the
// cell's two colours, or a sliver. `line`: an inked ninth column.
function pictureColours({screen, gridX, gridY, cellHeight}, folder) {
  const font = fontGlyphs(folder, cellHeight === 8 ? 'cp437-8x8.font' : 'cp437-8x16.font');
  const codes = screen.text.map((row) => [...row].map((character) => kCodeOf.get(character)));
  const sliver = kVga[parseInt(screen.background[0][0], 16)];
  return (x, y) => {
    const fx = x - gridX, fy = y - gridY;
    const column = Math.floor(fx / kCellWidth), row = Math.floor(fy / cellHeight);
    if (fx < 0 || fy < 0 || column >= screen.columns || row >= screen.rows) return {colour: sliver, what: 'a sliver'};
    const code = codes[row][column];
    const bits = font[code * cellHeight + fy % cellHeight];
    const across = fx % kCellWidth;
    const runsOn = code >= 192 && code <= 223;
    const inked = across < 8 ? (bits & (0x80 >> across)) !== 0 : runsOn && (bits & 1) !== 0;
    return {colour: kVga[parseInt((inked ? screen.foreground : screen.background)[row][column], 16)],
            what: `cell ${row + 1},${column + 1} (code ${code})`, line: across === 8 && runsOn && inked, code, inked};
  };
}

// The canvas's box on the page, its rendering and the window.
const placedCanvas = (page) => page.evaluate(`(() => {
  const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
  return {width: box.width, height: box.height, left: box.left, top: box.top,
          rendering: getComputedStyle(canvas).imageRendering};
})()`);

// The canvas as the window shows it, in a screenshot of device pixels of
// the box `clip` (CSS pixels): each font pixel a whole square of device
// pixels, `scale` on a side, in the colour of the page's font and screen.
async function checkShown(page, folder, clip, ratio) {
  const box = await placedCanvas(page);
  const canvas = await page.evaluate('whirligo.canvas()');
  const screen = await page.evaluate('whirligo.screen()');
  const fontPixels = canvas.width / canvas.scale;
  // (The page's layout counts in 64ths of a CSS pixel.)
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.05;
  const scale = Math.round(box.width * ratio / fontPixels);
  const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
  check(whole(box.width * ratio / fontPixels) && whole(box.left * ratio) && whole(box.top * ratio),
        `the canvas shows ${box.width * ratio / fontPixels} device pixels a font pixel from ${box.left * ratio},${box.top * ratio}`);
  const colourAt = pictureColours({screen, ...canvas}, folder);
  const {data} = await page.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}});
  const shot = decodePng(Buffer.from(data, 'base64'));
  check(shot.width === Math.round(clip.width * ratio), `a screenshot ${shot.width} wide of ${clip.width} CSS pixels`);
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const fx = Math.floor((x + Math.round(clip.x * ratio) - left) / scale);
      const fy = Math.floor((y + Math.round(clip.y * ratio) - top) / scale);
      const {colour, what} = colourAt(fx, fy);
      const shown = shot.rgb(x, y);
      if (!same(shown, colour)) throw new Error(`device pixel ${x},${y} of the shot, ${what}, is ${shown}, not ${colour}`);
    }
  }
  return scale;
}

const cases = {
  // The whole frame of the display, its clock from the browser's local
  // time, one background; the time to the first frame reported.
  async frame(page, url) {
    await load(page, url, '?seed=7');
    const firstFrame = await page.evaluate('whirligo.firstFrame');
    console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation start`);
    await page.waitFor(frameShown, 'frame');
    const {screen, local} = await page.evaluate('(async () => ({screen: await whirligo.screen(), local: Date.now()}))()');
    check(screen.columns === 80 && screen.rows === 25, `screen ${screen.columns} x ${screen.rows}`);
    const clock = checkFrame(screen);
    const [, month, day, year, hour, minute, second] = clock.match(/(\d\d)-(\d\d)-(\d{4}) (\d\d):(\d\d):(\d\d)/);
    const shown = new Date(+year, month - 1, +day, +hour, +minute, +second).getTime();
    check(Math.abs(shown - local) < 3000, `the clock ${clock} is not the browser's local time`);
    const backgrounds = new Set(screen.background.join(''));
    check(backgrounds.size === 1 && '1357'.includes([...backgrounds][0]),
          `backgrounds ${[...backgrounds].join('')}, not one of 1, 3, 5, 7`);
    check(screen.foreground[0].slice(29, 48) === 'f'.repeat(19), 'the clock is not white');
  },

  // The canvas in the exact VGA colours, each cell its glyph from the
  // page's 8x16 font (see checkPicture); the canvas drawn at a whole scale,
  // crisp and centred.
  async pixels(page, url, pageFolder) {
    await page.resize(1500, 900);
    await load(page, url, '?seed=7');
    await page.waitFor(frameShown, 'frame');
    const picture = await canvasAndScreen(page);
    check(picture.width === 2 * 80 * kCellWidth && picture.height === 2 * 25 * kCellHeight && picture.scale === 2,
          `canvas ${picture.width} x ${picture.height} at scale ${picture.scale}`);
    check(checkPicture(picture, pageFolder).lines > 0, 'no line glyph ran on through a ninth column');
    const placed = await page.evaluate(`(() => {
      const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
      return {width: box.width, height: box.height, left: box.left, top: box.top,
              rendering: getComputedStyle(canvas).imageRendering, body: getComputedStyle(document.body).backgroundColor};
    })()`);
    check(placed.width === 1440 && placed.height === 800, `shown at ${placed.width} x ${placed.height}, not 2 x 720 x 400`);
    check(placed.left === 30 && placed.top === 50, `not centred: at ${placed.left},${placed.top}`);
    check(placed.rendering === 'pixelated', `image-rendering ${placed.rendering}`);
    check(placed.body === 'rgb(0, 0, 0)', `the page is ${placed.body}, not black`);
    // What the window shows: black around the screen, and in it each pixel
    // of the screen two by two in one of the 16 colours, unblurred.
    const shot = decodePng(await page.screenshot());
    check(shot.width === 1500 && shot.height === 900, `screenshot ${shot.width} x ${shot.height}`);
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const colour = shot.rgb(x, y);
        const inside = x >= 30 && x < 1470 && y >= 50 && y < 850;
        if (!inside) {
          check(same(colour, kVga[0]), `the window at ${x},${y} is ${colour}, not black`);
        } else {
          check(kVga.some((vga) => same(vga, colour)), `the shown screen at ${x},${y} is ${colour}, no VGA colour`);
          if ((x - 30) % 2 === 1) check(same(colour, shot.rgb(x - 1, y)), `the shown pixel at ${x},${y} is not doubled`);
          if ((y - 50) % 2 === 1) check(same(colour, shot.rgb(x, y - 1)), `the shown pixel at ${x},${y} is not doubled`);
        }
      }
    }
  },

  // V writes the version line, Space lays the screen out anew (which alone
  // removes it, with AutoChange off), Esc shows the exit lines grey on black on a cleared 80 x 25
  // screen, and a key, or a click, starts a new run.
  async keys(page, url, pageFolder) {
    await load(page, url, '?mode=43');
    await page.waitFor(screenIs(`(s) => s.rows === 43 && s.text[0].startsWith('╔')`), '43-row frame');
    // AutoChange off first (A), so that only Space lays the screen out anew.
    await page.press('a');
    await page.press('v');
    const version = 'Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep-92';
    await page.waitFor(screenIs(`(s) => s.text[42].slice(4, 65) === ${JSON.stringify(version)}`), 'version line');
    await page.press(' ');
    await page.waitFor(screenIs(`(s) => !s.text[42].includes('Vers:') && s.text[42].startsWith('╚')`),
                       'new layout without the version line');
    for (const start of ['key', 'click']) {
      await page.press('Escape');
      await page.waitFor(exitLinesShown, 'exit lines');
      const picture = await canvasAndScreen(page);
      const {screen, width, height} = picture;
      check(screen.text.slice(0, 3).map((row) => row.trimEnd()).join('|') === kExitLines.join('|'),
            `exit lines: ${screen.text.slice(0, 4).join('|')}`);
      check(screen.text.slice(3).every((row) => row.trim() === ''), 'more than the exit lines');
      check(screen.foreground.every((row) => /^7+$/.test(row)) && screen.background.every((row) => /^0+$/.test(row)),
            'the exit screen is not grey on black');
      check(width === 720 && height === 400, `exit screen canvas ${width} x ${height}`);
      checkPicture(picture, pageFolder);
      check(await page.evaluate('whirligo.ended()'), 'the run has not ended');
      // Nothing changes on the exit screen until a key or a click, and the
      // worker takes no animation frame meanwhile.
      const still = await page.evaluate('whirligo.counters()');
      await page.waitFor(`whirligo.counters().then((c) => c.now - ${still.now} >= 500)`, 'half a second on the exit screen');
      const later = await page.evaluate('whirligo.counters()');
      check(later.ticks <= still.ticks + 1, `${later.ticks - still.ticks} animation frames taken on the exit screen`);
      if (start === 'key') {
        await page.press('x');
      } else {
        await page.click(100, 100);
      }
      await page.waitFor(screenIs(`(s) => s.rows === 43 && s.text[0].startsWith('╔')`), `a new run after a ${start}`);
    }
  },

  // Touch: a tap lays the screen out anew as Space does, once the time for a
  // second tap has passed; a double tap toggles full screen and lays out
  // nothing; a long press is Enter; a touch shows the buttons, whose V and
  // Esc act as the keys do.
  async touch(page, url) {
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    await load(page, url, '?seed=3');
    await page.waitFor(frameShown, 'frame');
    const version = 'Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep-92';
    const versionShown = screenIs(`(s) => s.text[24].slice(4, 65) === ${JSON.stringify(version)}`);
    const versionGone = screenIs(`(s) => !s.text[24].includes('Vers:') && s.text[24].startsWith('╚')`);
    const passes = async () => (await page.evaluate('whirligo.counters()')).passes;
    // A second of passes, well past the time for a second tap.
    const aSecondOn = async () => {
      const from = await passes();
      await page.waitFor(`whirligo.counters().then((c) => c.passes > ${from + 1000})`, 'a second of passes');
    };
    await page.press('a');
    await page.press('v');
    await page.waitFor(versionShown, 'version line');
    await page.tap(360, 200);
    await page.waitFor(versionGone, 'a new layout after a tap');
    check(await page.evaluate('document.fullscreenElement === null'), 'a tap toggled full screen');

    await page.press('v');
    await page.waitFor(versionShown, 'version line again');
    await page.tap(360, 200, 2);
    await page.waitFor('document.fullscreenElement !== null', 'full screen after a double tap');
    await aSecondOn();
    check(await page.evaluate(versionShown), 'a double tap laid the screen out anew');
    await page.tap(360, 200, 2);
    await page.waitFor('document.fullscreenElement === null', 'full screen left after a second double tap');

    await page.touchStart(360, 200);
    await page.waitFor(`whirligo.counters().then((c) => c.lastKey === '\\r')`, 'Enter from a long press');
    await page.touchEnd();
    await aSecondOn();
    check(await page.evaluate(versionShown), 'a long press laid the screen out anew');

    await page.waitFor(`document.getElementById('touch').classList.contains('shown')`, 'the buttons shown');
    const centre = async (label) => page.evaluate(`(() => {
      const box = [...document.querySelectorAll('#touch button')].find((b) => b.textContent === '${label}')
          .getBoundingClientRect();
      return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    })()`);
    await page.press(' ');
    await page.waitFor(versionGone, 'a new layout after Space');
    const v = await centre('V');
    await page.tap(v.x, v.y);
    await page.waitFor(versionShown, 'version line from the V button');
    const esc = await centre('Esc');
    await page.tap(esc.x, esc.y);
    await page.waitFor(exitLinesShown, 'exit lines from the Esc button');
  },

  // Offline and awake: with the wake lock granted, the page holds one while
  // the display runs, releases it when the run ends, holds one again in a
  // new run and again once it is seen after being hidden. After one visit
  // the page loads and draws with its server stopped.
  async offline(page, url, pageFolder, args, browser, server) {
    await browser.send('Browser.setPermission', {permission: {name: 'screen-wake-lock'}, setting: 'granted'});
    await load(page, url, '?seed=5');
    await page.waitFor(frameShown, 'frame');
    await page.waitFor('whirligo.awake().held', 'a wake lock held while the display runs');
    await page.press('Escape');
    await page.waitFor(exitLinesShown, 'exit lines');
    await page.waitFor('(({held, released}) => !held && released)(whirligo.awake())', 'the wake lock released at the end');
    await page.press('x');
    await page.waitFor(frameShown, 'a new run');
    await page.waitFor('whirligo.awake().held', 'a wake lock held again in a new run');
    const other = await browser.newPage();
    await other.send('Page.bringToFront');
    await page.waitFor(`document.visibilityState === 'hidden' && !whirligo.awake().held`, 'the lock gone while hidden');
    await page.send('Page.bringToFront');
    await page.waitFor('whirligo.awake().held', 'a wake lock held again when seen again');

    await page.waitFor(`navigator.serviceWorker.controller !== null`, 'the service worker in control', 30);
    server.close();
    await page.goto(url + '?seed=5&mode=43');
    await page.waitFor(`window.whirligo && typeof window.whirligo.firstFrame === 'number'`, 'first frame with the server stopped');
    await page.waitFor(screenIs(`(s) => s.rows === 43 && s.text[0].startsWith('╔')`), '43-row frame from the kept files');
  },

  // One download, never a mixed cache, with the page served as make web-run
  // serves it (web/serve.mjs: ETag, Cache-Control: no-cache) from a copy of
  // the test page: a first visit gets each file's body at most once (the
  // service worker keeps what the page has just fetched) and no 8x8 font for
  // the page itself, a second visit no body at all; a deploy that serves the
  // new service worker before the new wasm leaves no cache of the new
  // version (its install fails), and once the wasm is there a reload shows
  // the new build.
  async install(page, url, pageFolder) {
    const copy = mkdtempSync(join(tmpdir(), 'whirligo-install-'));
    const responses = [];
    const server = await serveFolder(copy, 0, {onResponse: (path, status, referer) => responses.push({path, status, referer})});
    try {
      for (const name of readdirSync(pageFolder)) writeFileSync(join(copy, name), readFileSync(join(pageFolder, name)));
      await load(page, server.url, '?seed=1');
      await page.waitFor('navigator.serviceWorker.controller !== null', 'the service worker in control', 30);
      const bodies = new Map();
      for (const {path, status} of responses) if (status === 200) bodies.set(path, (bodies.get(path) ?? 0) + 1);
      const twice = [...bodies].filter(([, count]) => count > 1);
      check(twice.length === 0, `a first visit got ${twice.map(([path, count]) => `${path} ${count} times`).join(', ')}`);
      check(bodies.has('/whirligo.wasm') && bodies.has('/cp437-8x8.font'), `a first visit got only ${[...bodies.keys()]}`);
      const fontForThePage = responses.filter(({path, referer}) => path === '/cp437-8x8.font' &&
                                                                   !referer.endsWith('/service-worker.js'));
      check(fontForThePage.length === 0, 'a 25-row page fetched the 8x8 font');

      responses.length = 0;
      await page.goto('about:blank');
      await load(page, server.url, '?seed=2');
      await page.waitFor(frameShown, 'frame on a second visit');
      const again = responses.filter(({status}) => status === 200).map(({path}) => path);
      check(again.length === 0, `a second visit got the bodies of ${again.join(', ')}`);

      // The next build: another wasm (a custom section more) and a title of
      // its own, and its service worker.
      const next = mkdtempSync(join(tmpdir(), 'whirligo-next-'));
      try {
        for (const name of readdirSync(copy)) writeFileSync(join(next, name), readFileSync(join(copy, name)));
        const wasm = readFileSync(join(copy, 'whirligo.wasm'));
        writeFileSync(join(next, 'whirligo.wasm'), Buffer.concat([wasm, Buffer.from([0, 3, 2, 0x76, 0x32])]));
        writeFileSync(join(next, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8')
            .replace('<title>Whirligo</title>', '<title>Whirligo next</title>'));
        const here = dirname(fileURLToPath(import.meta.url));
        const make = join(here, '..', '..', 'web', 'install', 'make_service_worker.mjs');
        const template = join(here, '..', '..', 'web', 'install', 'service_worker.js');
        const listed = JSON.parse(/const kFiles = (.*);/.exec(readFileSync(join(copy, 'service-worker.js'), 'utf8'))[1])
            .map(([file]) => (file === './' ? 'index.html' : file));
        execFileSync(process.execPath, [make, template, join(next, 'service-worker.js'), next, ...listed]);
        const version = /const kVersion = '(\w+)'/.exec(readFileSync(join(next, 'service-worker.js'), 'utf8'))[1];

        // Half a deploy: the new service worker and page, the old wasm.
        for (const name of ['service-worker.js', 'index.html']) writeFileSync(join(copy, name), readFileSync(join(next, name)));
        await page.goto('about:blank');
        await load(page, server.url, '?seed=3');
        const installed = await page.evaluate(`(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update().catch(() => {});
          const worker = registration.installing ?? registration.waiting;
          if (!worker) return 'no new worker';
          if (worker.state !== 'redundant' && worker.state !== 'activated') {
            await new Promise((resolve) => worker.addEventListener('statechange', () => {
              if (worker.state === 'redundant' || worker.state === 'activated') resolve();
            }));
          }
          return worker.state;
        })()`);
        check(installed === 'redundant', `the new build's worker with the old wasm: ${installed}`);
        check(!(await page.evaluate(`caches.has('whirligo-${version}')`)), 'the old wasm kept under the new version');

        // The rest of the deploy: a reload shows the new build.
        writeFileSync(join(copy, 'whirligo.wasm'), readFileSync(join(next, 'whirligo.wasm')));
        await page.goto('about:blank');
        await page.goto(server.url + '?seed=4');
        await page.waitFor(`document.title === 'Whirligo next' && window.whirligo && typeof whirligo.firstFrame === 'number'`,
                           'the new build after the deploy', 30);
        const kept = await page.evaluate(`caches.open('whirligo-${version}').then((cache) => cache.match('whirligo.wasm'))
            .then((response) => response.arrayBuffer()).then((body) => body.byteLength)`);
        check(kept === wasm.length + 5, `the new version keeps a wasm of ${kept} bytes`);
      } finally {
        rmSync(next, {recursive: true, force: true});
      }
    } finally {
      server.close();
      rmSync(copy, {recursive: true, force: true});
    }
  },

  // Screensaver: a move of the mouse shows the exit lines. Exit-after: the
  // exit lines come by themselves.
  async endings(page, url) {
    await load(page, url, '?screensaver');
    await page.waitFor(frameShown, 'frame');
    await page.moveMouse(10, 10);
    await page.moveMouse(60, 40);
    await page.waitFor(exitLinesShown, 'exit lines after a mouse move');
    await load(page, url, '?exit-after=0.5&speed=2');
    await page.waitFor(exitLinesShown, 'exit lines after half a second', 5);
  },

  // ?fit: the window's size in cells, within the screen's bounds, and it
  // follows resizes.
  async fit(page, url) {
    await page.resize(1000, 600);
    await load(page, url, '?fit');
    const size = (columns, rows) => screenIs(`(s) => s.columns === ${columns} && s.rows === ${rows} && s.text[0].startsWith('╔') && s.text[${rows - 1}].startsWith('╚')`);
    await page.waitFor(size(111, 37), '111 x 37 screen in a 1000 x 600 window');
    checkFrame(await page.evaluate('whirligo.screen()'));
    await page.resize(1300, 500);
    await page.waitFor(size(144, 31), '144 x 31 screen after a resize to 1300 x 500');
    checkFrame(await page.evaluate('whirligo.screen()'));
    await page.resize(500, 180);
    await page.waitFor(size(55, 11), '55 x 11 screen in a 500 x 180 window');
    checkFrame(await page.evaluate('whirligo.screen()'));
    await page.resize(300, 100);
    await page.waitFor(size(40, 10), 'the smallest screen, 40 x 10, in a 300 x 100 window');
    checkFrame(await page.evaluate('whirligo.screen()'));
  },

  // The screen for the window: a 4K window filled by ?fit at scale 2; a
  // phone's fitted screen with legible cells by default; 50 and 43 rows in
  // 9x8 cells at a whole scale; ?scale with and without ?fit; a resize
  // across 720 x 400 lays the screen out anew; a window smaller than the
  // smallest screen shows it whole, shrunk smoothly.
  async sizes(page, url, pageFolder) {
    const placed = () => page.evaluate(`(() => {
      const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
      return {width: box.width, height: box.height, left: box.left, top: box.top,
              rendering: getComputedStyle(canvas).imageRendering};
    })()`);
    // Every pixel of the screen as shown in one of the 16 colours.
    const shownInVga = async (box, ratio = 1) => {
      const shot = decodePng(await page.screenshot());
      for (let y = Math.ceil(box.top * ratio); y < Math.floor((box.top + box.height) * ratio); ++y) {
        for (let x = Math.ceil(box.left * ratio); x < Math.floor((box.left + box.width) * ratio); ++x) {
          const colour = shot.rgb(x, y);
          if (!kVga.some((vga) => same(vga, colour))) throw new Error(`the shown screen at ${x},${y} is ${colour}`);
        }
      }
    };

    await page.resize(3840, 2160);
    await load(page, url, '?fit');
    await page.waitFor(frameShown, 'frame');
    let screen = await page.evaluate('whirligo.screen()');
    check(screen.columns === 213 && screen.rows === 67, `${screen.columns} x ${screen.rows} at 4K`);
    checkFrame(screen);
    let box = await placed();
    check(box.width >= 0.98 * 3840 && box.height >= 0.98 * 2160 && box.width <= 3840 && box.height <= 2160,
          `the screen covers ${box.width} x ${box.height} of 3840 x 2160`);
    check(box.rendering === 'pixelated', `image-rendering ${box.rendering} at 4K`);
    await shownInVga(box);

    await page.resize(390, 844, {deviceScaleFactor: 3, mobile: true});
    await load(page, url);
    await page.waitFor(frameShown, 'frame');
    screen = await page.evaluate('whirligo.screen()');
    checkFrame(screen);
    box = await placed();
    const cell = {width: box.width / screen.columns, height: box.height / screen.rows};
    console.log(`390 x 844 at 3: ${screen.columns} x ${screen.rows}, cells ${cell.width.toFixed(2)} x ${cell.height.toFixed(2)} CSS pixels, ` +
                `the screen ${box.width} x ${box.height}`);
    check(box.width >= 0.9 * 390 && box.width <= 390, `the phone's screen is ${box.width} wide`);
    check(cell.width >= 9 && cell.height >= 16, `cells of ${cell.width} x ${cell.height} CSS pixels`);
    await shownInVga(box, 3);

    for (const [query, window, lines, scale] of [['?mode=50&seed=3', [1440, 900], 400, 2],
                                                 ['?mode=43&seed=3', [1280, 720], 350, 1]]) {
      await page.resize(...window);
      const rows = query.includes('50') ? 50 : 43;
      await load(page, url, query);
      await page.waitFor(screenIs(`(s) => s.rows === ${rows} && s.text[0].startsWith('╔')`), `${rows}-row frame`);
      const picture = await canvasAndScreen(page);
      check(picture.cellHeight === 8 && picture.width === 720 * scale && picture.height === lines * scale &&
            picture.scale === scale,
            `${query}: cells 9 x ${picture.cellHeight}, canvas ${picture.width} x ${picture.height} at ${picture.scale}`);
      check(checkPicture(picture, pageFolder).lines > 0, `${query}: no line glyph ran on through a ninth column`);
      box = await placed();
      check(box.width === 720 * scale && box.height === lines * scale, `${query}: shown at ${box.width} x ${box.height}`);
      check(box.rendering === 'pixelated', `${query}: image-rendering ${box.rendering}`);
      await shownInVga(box);
    }

    // ?scale: as asked; with ?fit the grid that fills the window at it.
    for (const [query, window, grid, shown] of [['?scale=1', [1500, 900], [80, 25], [720, 400]],
                                                ['?fit&scale=3', [1920, 1080], [71, 22], [1920, 1080]]]) {
      await page.resize(...window);
      await load(page, url, query);
      await page.waitFor(screenIs(`(s) => s.columns === ${grid[0]} && s.rows === ${grid[1]} && s.text[0].startsWith('╔')`),
                         `${grid.join(' x ')} for ${query}`);
      box = await placed();
      check(box.width === shown[0] && box.height === shown[1] && box.rendering === 'pixelated',
            `${query}: shown at ${box.width} x ${box.height}, ${box.rendering}`);
    }

    await page.resize(800, 450);
    await load(page, url);
    const size = (columns, rows) => screenIs(`(s) => s.columns === ${columns} && s.rows === ${rows} && s.text[0].startsWith('╔') && s.text[${rows - 1}].startsWith('╚')`);
    await page.waitFor(size(80, 25), '80 x 25 in 800 x 450');
    await page.resize(700, 450);
    await page.waitFor(size(77, 28), 'a fitted 77 x 28 after a resize to 700 x 450');
    await page.resize(800, 450);
    await page.waitFor(size(80, 25), '80 x 25 again after a resize to 800 x 450');

    await page.resize(300, 120);
    await page.waitFor(size(40, 10), 'the smallest screen in 300 x 120');
    await page.waitFor(`(() => { const box = document.getElementById('screen').getBoundingClientRect();
        return box.width <= 300 && box.height <= 120 && (box.width >= 299 || box.height >= 119) &&
               getComputedStyle(document.getElementById('screen')).imageRendering === 'auto'; })()`,
                       'the smallest screen shrunk smoothly into 300 x 120');
  },

  // The canvas's bound: never more pixels than a 3840 x 2160 screen's,
  // whatever the window. A 4K window at two device pixels a CSS pixel shows
  // 80 x 25 at the largest whole scale, and ?fit in an 8K window fills it;
  // at 1.5 device pixels a CSS pixel each font pixel is a whole square of
  // device pixels, as the font and the screen say.
  async bound(page, url, pageFolder) {
    const kMost = 3840 * 2160;
    for (const [query, [width, height, ratio], fills] of [['?seed=3#passes=300', [3840, 2160, 2], false],
                                                         ['?fit&seed=3#passes=300', [7680, 4320, 1], true],
                                                         ['?seed=3#passes=300', [3840, 2160, 1.5], false]]) {
      const what = `${query} in ${width} x ${height} at ${ratio}`;
      await page.resize(width, height, {deviceScaleFactor: ratio});
      await load(page, url, query);
      await page.waitFor('whirligo.counters().then((c) => c.passes === 300)', `${what}: 300 passes`);
      await page.waitFor(frameShown, `${what}: frame`);
      checkFrame(await page.evaluate('whirligo.screen()'));
      const canvas = await page.evaluate('whirligo.canvas()');
      check(canvas.width * canvas.height <= kMost, `${what}: a canvas of ${canvas.width} x ${canvas.height}`);
      const box = await placedCanvas(page);
      check(box.rendering === 'pixelated', `${what}: image-rendering ${box.rendering}`);
      if (fills) {
        check(box.width >= 0.98 * width && box.height >= 0.98 * height && box.width <= width && box.height <= height,
              `${what}: the screen covers ${box.width} x ${box.height}`);
      } else {
        // The largest whole scale of 720 x 400 that the window holds.
        const scale = Math.floor(Math.min(width * ratio / 720, height * ratio / 400));
        check(Math.abs(box.width * ratio - 720 * scale) < 0.1 && Math.abs(box.height * ratio - 400 * scale) < 0.1,
              `${what}: the screen is ${box.width} x ${box.height}, not ${scale} times 720 x 400 in device pixels`);
      }
      // A clip at whole device pixels (even CSS pixels) inside the screen.
      const even = (value) => 2 * Math.ceil(value / 2);
      const clip = {x: even(box.left + 10), y: even(box.top + 2), width: 400, height: 200};
      const shown = await checkShown(page, pageFolder, clip, ratio);
      console.log(`${what}: canvas ${canvas.width} x ${canvas.height}, each font pixel ${shown} x ${shown} device pixels`);
    }
  },

  // Where the page's canvas cannot be given to a worker, the page runs the
  // program on its own thread: the same picture as the worker's for the
  // same seed and pass, pixel for pixel but for the clock's digits.
  async here(page, url, pageFolder) {
    const pictureAt = async () => {
      // (A new document each time: the same address with a fragment would
      // only move within the page.)
      await page.goto('about:blank');
      await load(page, url, '?seed=4#passes=500');
      await page.waitFor('whirligo.counters().then((c) => c.passes === 500)', '500 passes');
      const picture = await canvasAndScreen(page);
      checkPicture(picture, pageFolder);
      return picture;
    };
    const inWorker = await pictureAt();
    check(await page.evaluate('window.whirligoHere === undefined'), 'the worker path ran on the page');
    const {identifier} = await page.send('Page.addScriptToEvaluateOnNewDocument',
                                         {source: 'delete HTMLCanvasElement.prototype.transferControlToOffscreen;'});
    const onPage = await pictureAt();
    await page.send('Page.removeScriptToEvaluateOnNewDocument', {identifier});
    check(await page.evaluate('window.whirligoHere !== undefined'), 'the page did not run the program itself');
    check(onPage.width === inWorker.width && onPage.height === inWorker.height,
          `${onPage.width} x ${onPage.height} on the page, ${inWorker.width} x ${inWorker.height} in the worker`);
    // The clock's cells (row 1, columns 30 to 48) show each run's own time.
    const a = Buffer.from(inWorker.pixels, 'base64'), b = Buffer.from(onPage.pixels, 'base64');
    const clockRight = (inWorker.gridX + 48 * kCellWidth) * inWorker.scale;
    const clockLeft = (inWorker.gridX + 29 * kCellWidth) * inWorker.scale;
    const clockBottom = (inWorker.gridY + kCellHeight) * inWorker.scale;
    let differ = 0;
    for (let y = 0; y < inWorker.height; ++y) {
      for (let x = 0; x < inWorker.width; ++x) {
        if (y < clockBottom && x >= clockLeft && x < clockRight) continue;
        const at = (y * inWorker.width + x) * 4;
        if (a.readUInt32LE(at) !== b.readUInt32LE(at)) ++differ;
      }
    }
    check(differ === 0, `${differ} pixels differ between the worker's picture and the page's`);
    check(inWorker.screen.text.slice(1).join('|') === onPage.screen.text.slice(1).join('|'),
          'the screens differ below the top line');

    // A worker whose canvas gives no 2D context: the page takes a fresh
    // canvas and draws on its own thread, the same picture again.
    await page.goto('about:blank');
    await load(page, url, '?seed=4#passes=500&no-worker-canvas');
    await page.waitFor('whirligo.counters().then((c) => c.passes === 500)', '500 passes after the worker could not draw');
    check(await page.evaluate(`window.whirligoHere !== undefined && document.querySelectorAll('canvas').length === 1`),
          'the page did not take over the drawing with a canvas of its own');
    const fallen = await canvasAndScreen(page);
    checkPicture(fallen, pageFolder);
    check(fallen.screen.text.slice(1).join('|') === inWorker.screen.text.slice(1).join('|'),
          'the screen after the worker could not draw differs from the worker\'s');
  },

  // The screens to be read, on a phone (390 x 844 at three device pixels a
  // CSS pixel, touch): the exit screen and the help in cells of at least
  // 9 x 16 CSS pixels, their lines wrapped, none cut; the help read whole
  // by scrolling, by touch and by keys; the version line clear of the touch
  // buttons. And in a window that holds 80 columns the help cell for cell.
  async phone(page, url, pageFolder) {
    const words = (rows) => rows.join(' ').split(/\s+/).filter((word) => word !== '');
    await page.resize(1440, 900);
    await load(page, url, '?help');
    await page.waitFor(exitLinesAfterHelp, 'the help and the exit lines');
    const wide = await canvasAndScreen(page);
    check(wide.screen.columns === 80 && wide.screen.text.slice(0, 15).map((row) => row.trimEnd()).join('|') ===
          kHelpLines.join('|'), `at 1440 x 900 the help is not the 80-column screen: ${wide.screen.text[2]}`);
    checkPicture(wide, pageFolder);
    check(wide.scale === 1 && (await placedCanvas(page)).width === 720, 'the help at 1440 x 900 is not cell for cell');

    await page.resize(390, 844, {deviceScaleFactor: 3, mobile: true});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    const legible = async (what) => {
      const screen = await page.evaluate('whirligo.screen()');
      const box = await placedCanvas(page);
      const cell = {width: box.width / screen.columns, height: box.height / screen.rows};
      check(cell.width >= 9 && cell.height >= 16, `${what}: cells of ${cell.width} x ${cell.height} CSS pixels`);
      check(box.left >= 0 && box.left + box.width <= 390, `${what}: ${box.width} wide from ${box.left}`);
      return {screen, box};
    };
    await load(page, url, '?help');
    await page.waitFor(exitLinesAfterHelp, 'the help on a phone');
    const help = await legible('the help');
    // (A word longer than a line is cut, so the text is compared without
    // its blanks.)
    check(words(help.screen.text).join('') === words(wide.screen.text).join(''),
          'the help on a phone does not hold the text of the 80-column help');
    check(help.box.top + help.box.height > 844, `the help is ${help.box.height} high: nothing to scroll`);
    // By touch: a swipe up moves the page; by keys: End goes to the bottom.
    await page.touchStart(200, 600);
    for (let y = 590; y >= 300; y -= 10) await page.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: 200, y}]});
    await page.touchEnd();
    await page.waitFor('window.scrollY > 50', 'the help scrolled by touch');
    await page.evaluate('window.scrollTo(0, 0)');
    await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'End', code: 'End', windowsVirtualKeyCode: 35});
    await page.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'End', code: 'End', windowsVirtualKeyCode: 35});
    await page.waitFor(`(() => { const box = document.getElementById('screen').getBoundingClientRect();
        return box.bottom <= innerHeight + 1; })()`, 'the help\'s end scrolled into the window by End');
    check(await page.evaluate(exitLinesAfterHelp), 'a scrolling key started a new run');

    await load(page, url, '?seed=3');
    await page.waitFor(frameShown, 'frame');
    await page.press('a');
    await page.press('v');
    const rows = (await page.evaluate('whirligo.screen()')).rows;
    await page.waitFor(screenIs(`(s) => s.text[${rows - 1}].includes('Vers:')`), 'the version line');
    await page.tap(200, 300);
    await page.waitFor(`document.getElementById('touch').classList.contains('shown')`, 'the buttons shown');
    const apart = await page.evaluate(`(() => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      const rowTop = canvas.top + canvas.height * ${rows - 1} / ${rows};
      return [...document.querySelectorAll('#touch button')].map((button) => button.getBoundingClientRect())
          .every((box) => box.bottom <= rowTop || box.top >= canvas.bottom);
    })()`);
    check(apart, 'a touch button covers the version line');

    await page.press('Escape');
    await page.waitFor(screenIs(`(s) => s.text[0].startsWith(${JSON.stringify(kExitLines[0])})`), 'the exit screen');
    const exit = await legible('the exit screen');
    check(exit.screen.text.slice(0, 3).map((row) => row.trimEnd()).join('|') === kExitLines.join('|'),
          `the exit lines on a phone: ${exit.screen.text.slice(0, 3).join('|')}`);
    check(exit.box.top >= 0 && exit.box.top + exit.box.height <= 844, 'the exit screen is cut');
  },

  // A kiosk: no buttons on a tap, which asks for full screen instead; Esc,
  // other keys and taps change nothing; the screen kept awake.
  async kiosk(page, url) {
    await page.browser.send('Browser.setPermission', {permission: {name: 'screen-wake-lock'}, setting: 'granted'});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    await load(page, url, '?kiosk&seed=2');
    await page.waitFor(frameShown, 'frame');
    await page.waitFor('whirligo.awake().held', 'a wake lock held in a kiosk');
    await page.press('a');
    await page.press('v');
    await page.tap(360, 200);
    await page.waitFor('document.fullscreenElement !== null', 'full screen after a tap');
    await page.press('Escape');
    await page.tap(360, 200);
    await page.click(100, 100);
    const from = (await page.evaluate('whirligo.counters()')).passes;
    await page.waitFor(`whirligo.counters().then((c) => c.passes > ${from + 1000})`, 'a second of passes');
    check(!(await page.evaluate('whirligo.ended()')), 'the kiosk\'s display ended');
    const screen = await page.evaluate('whirligo.screen()');
    checkFrame(screen);
    check(!screen.text[screen.rows - 1].includes('Vers:'), 'V wrote the version line in a kiosk');
    check(await page.evaluate(`!document.getElementById('touch').classList.contains('shown')`), 'buttons shown in a kiosk');
    check(await page.evaluate('whirligo.awake().held'), 'the wake lock let go in a kiosk');
  },

  // Burn-in care in a kiosk and a screensaver, the orbit's step shortened:
  // the grid moves around the edge of a square of six font pixels in the
  // room kept for it (a fitted grid planned to leave it), and every device
  // pixel the frame lights at the start shows another colour within one
  // orbit, in the worker and on the page's own thread. With the passes going
  // on as the orbit turns, the grid is cell for cell that of the same run
  // without the orbit (or with it held still), the clock's cells aside.
  async orbit(page, url, pageFolder) {
    const kSpan = 6, kSteps = 4 * kSpan, step = 0.3;
    const isFrame = (code) => code >= 179 && code <= 218;
    await page.resize(1000, 600);
    for (const [query, still, grid, onPage] of [
      ['?kiosk&seed=7', '?seed=7', [80, 25], false],
      ['?screensaver&fit&seed=7', '?screensaver&fit&seed=7&orbit-step=100000', [110, 37], false],
      ['?kiosk&seed=7', '?seed=7', [80, 25], true],
    ]) {
      const what = `${query}${onPage ? ' on the page\'s thread' : ''}`;
      const added = onPage ? await page.send('Page.addScriptToEvaluateOnNewDocument',
                                             {source: 'delete HTMLCanvasElement.prototype.transferControlToOffscreen;'})
          : null;
      const run = async (address, passes) => {
        // (A new document each time: the same address with another fragment
        // would only move within the page.)
        await page.goto('about:blank');
        await load(page, url, `${address}#passes=${passes}`);
        await page.waitFor(`whirligo.counters().then((c) => c.passes === ${passes})`, `${address}: ${passes} passes`, 30);
        check((await page.evaluate('window.whirligoHere !== undefined')) === onPage,
              `${address}: drawn on the ${onPage ? 'worker' : 'page'}'s thread`);
      };

      await run(`${query}&orbit-step=${step}`, 300);
      const first = await canvasAndScreen(page);
      checkFrame(first.screen);
      check(first.screen.columns === grid[0] && first.screen.rows === grid[1],
            `${what}: a ${first.screen.columns} x ${first.screen.rows} screen, not ${grid.join(' x ')}`);
      const box = await placedCanvas(page);
      check(box.width === first.width && box.height === first.height,
            `${what}: a canvas of ${first.width} x ${first.height} shown at ${box.width} x ${box.height}`);
      // Where the orbit starts from: the middle of the room, less half of it.
      const fontWidth = first.width / first.scale, fontHeight = first.height / first.scale;
      const baseX = Math.floor((fontWidth - grid[0] * kCellWidth - kSpan) / 2);
      const baseY = Math.floor((fontHeight - grid[1] * kCellHeight - kSpan) / 2);
      // The device pixels the frame's glyphs light at the start, and their
      // colour then.
      const colourAt = pictureColours(first, pageFolder);
      const lit = [];
      for (let y = 0; y < first.height; ++y) {
        for (let x = 0; x < first.width; ++x) {
          const {colour, code, inked} = colourAt(Math.floor(x / first.scale), Math.floor(y / first.scale));
          if (inked && isFrame(code)) lit.push({x, y, colour});
        }
      }
      check(lit.length > 2000, `${what}: the frame lights only ${lit.length} pixels`);
      const seen = new Map();
      const clip = {x: box.left, y: box.top, width: box.width, height: box.height, scale: 1};
      const deadline = Date.now() + (kSteps * step + 5) * 1000;
      let left = lit;
      const across = () => {
        const xs = [...seen.values()].map(([x]) => x), ys = [...seen.values()].map(([, y]) => y);
        return [Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys)];
      };
      for (;;) {
        const {data} = await page.send('Page.captureScreenshot', {format: 'png', clip});
        const shot = decodePng(Buffer.from(data, 'base64'));
        left = left.filter(({x, y, colour}) => same(shot.rgb(x, y), colour));
        const canvas = await page.evaluate('whirligo.canvas()');
        check(canvas.width === first.width && canvas.height === first.height, `${what}: the canvas changed its size`);
        const [dx, dy] = [canvas.gridX - baseX, canvas.gridY - baseY];
        check(dx >= 0 && dx <= kSpan && dy >= 0 && dy <= kSpan && [dx, dy].some((d) => d === 0 || d === kSpan),
              `${what}: the grid at ${dx},${dy}, off the orbit`);
        seen.set(`${dx},${dy}`, [dx, dy]);
        const [wide, high] = across();
        if (left.length === 0 && wide >= 5 && high >= 5) break;
        if (Date.now() > deadline) {
          throw new Error(`${what}: ${left.length} of the frame's ${lit.length} pixels lit all through an orbit ` +
                          `(the first at ${left[0]?.x},${left[0]?.y}), ${wide} x ${high} font pixels of it seen ` +
                          `in ${seen.size} places${page.errorText()}`);
        }
      }
      console.log(`${what}: every pixel the frame lit went dark, the grid seen in ${seen.size} places of the orbit`);

      // The passes through many steps of the orbit, and without it.
      const screens = [];
      for (const address of [`${query}&speed=10&orbit-step=0.02`, `${still}&speed=10`]) {
        await run(address, 20000);
        screens.push(await page.evaluate('whirligo.screen()'));
      }
      const [turned, unturned] = screens;
      check(turned.columns === unturned.columns && turned.rows === unturned.rows,
            `${what}: ${turned.columns} x ${turned.rows} with the orbit, ${unturned.columns} x ${unturned.rows} without`);
      let differ = 0;
      for (let row = 0; row < turned.rows; ++row) {
        const cells = [[...turned.text[row]], [...unturned.text[row]]];
        for (let column = 0; column < turned.columns; ++column) {
          if (row === 0 && column >= 29 + Math.floor((turned.columns - 80) / 2) &&
              column < 48 + Math.floor((turned.columns - 80) / 2)) continue;
          if (cells[0][column] !== cells[1][column] ||
              turned.foreground[row][column] !== unturned.foreground[row][column] ||
              turned.background[row][column] !== unturned.background[row][column]) ++differ;
        }
      }
      check(differ === 0, `${what}: ${differ} cells differ between the run with the orbit and the one without`);
      if (added) await page.send('Page.removeScriptToEvaluateOnNewDocument', {identifier: added.identifier});
    }
  },

  // ?rotate=90 in a window on its side: the picture planned for the window
  // turned, and shown turned a quarter clockwise, every device pixel where
  // the turn puts the font's.
  async rotate(page, url, pageFolder) {
    await page.resize(844, 390);
    await load(page, url, '?rotate=90&seed=3#passes=200');
    await page.waitFor('whirligo.counters().then((c) => c.passes === 200)', '200 passes');
    const screen = await page.evaluate('whirligo.screen()');
    checkFrame(screen);
    check(screen.columns === 43 && screen.rows === 52, `a ${screen.columns} x ${screen.rows} screen turned into 844 x 390`);
    const canvas = await page.evaluate('whirligo.canvas()');
    const box = await placedCanvas(page);
    check(box.left === 0 && box.top === 0 && box.width === 844 && box.height === 390,
          `the turned screen covers ${JSON.stringify(box)}`);
    const colourAt = pictureColours({screen, ...canvas}, pageFolder);
    const scale = canvas.scale;  // one device pixel a canvas pixel here
    const shot = decodePng(await page.screenshot());
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        // A quarter turn clockwise: the picture's row y0 runs down the
        // window's column 843 - y0, its column x0 along the window's row x0.
        const {colour, what} = colourAt(Math.floor(y / scale), Math.floor((843 - x) / scale));
        if (!same(shot.rgb(x, y), colour)) throw new Error(`window pixel ${x},${y}, ${what}, is ${shot.rgb(x, y)}, not ${colour}`);
      }
    }
  },

  // The pointer hidden two seconds after the mouse last moved while the
  // display runs, and shown again by a move.
  async pointer(page, url) {
    await load(page, url, '?seed=1');
    await page.waitFor(frameShown, 'frame');
    const cursor = `getComputedStyle(document.getElementById('screen')).cursor`;
    for (const [x, y] of [[100, 100], [200, 150]]) {
      await page.moveMouse(x, y);
      const moved = await page.evaluate('performance.now()');
      check(await page.evaluate(`${cursor} !== 'none'`), 'the pointer hidden right after a move');
      await page.waitFor(`performance.now() - ${moved} >= 2500`, '2.5 s after the move');
      check(await page.evaluate(`${cursor} === 'none'`), `the pointer is ${await page.evaluate(cursor)} 2.5 s after a move`);
    }
  },

  // The page around the screen: transparent over a transparent browser
  // background (a stream's browser source), with the screen opaque; a
  // chroma-key colour exactly; with ?fit the slivers are screen.
  async backgrounds(page, url) {
    await page.send('Emulation.setDefaultBackgroundColorOverride', {color: {r: 0, g: 0, b: 0, a: 0}});
    await page.resize(1000, 600);
    for (const [query, margin] of [['?background=transparent', null], ['?background=00ff00', [0, 255, 0]],
                                   ['?background=transparent&fit', null]]) {
      await load(page, url, query);
      await page.waitFor(frameShown, 'frame');
      const fitted = query.endsWith('fit');
      const [left, top, right, bottom] = fitted ? [0, 0, 1000, 600] : [140, 100, 860, 500];
      const shot = decodePng(await page.screenshot());
      let margins = 0;
      for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
          const inside = x >= left && x < right && y >= top && y < bottom;
          const colour = shot.rgb(x, y), alpha = shot.alpha(x, y);
          if (inside) {
            if (alpha !== 255 || !kVga.some((vga) => same(vga, colour))) {
              throw new Error(`${query}: the screen at ${x},${y} is ${colour} with alpha ${alpha}`);
            }
          } else {
            ++margins;
            if (margin === null ? alpha !== 0 : alpha !== 255 || !same(colour, margin)) {
              throw new Error(`${query}: the margin at ${x},${y} is ${colour} with alpha ${alpha}`);
            }
          }
        }
      }
      check(fitted === (margins === 0), `${query}: ${margins} margin pixels`);
    }
  },

  // A bad option: the program's screen of its one line (wrapped at blanks
  // past 80 columns), naming the word as the address gives it and pointing
  // to ?help, and nothing runs. However long the value, it is cut with an
  // ellipsis (three full stops on the screen). Where the window holds
  // 720 x 400 CSS pixels the screen is the 80-column one cell for cell at a
  // whole scale, whole in the window; narrower, its lines are wrapped in
  // cells of at least 9 x 16 CSS pixels, none wider than the window.
  async refusal(page, url, pageFolder) {
    const bad = [
      ['?speed=20', "'speed=20'", '0.1 to 10'],
      ['?seed=-1', "'seed=-1'", 'whole number'],
      ['?volume', "'volume'", 'unknown address word'],
      ['?fit=1', "'fit=1'", 'takes no value'],
      ['?mode=44', "'mode=44'", '25, 43 or 50'],
      ['?palette=%1b[31m', "'palette=\\x1b[31m'", 'pc, terminal, mono, green or amber'],
      [`?speed=${'9'.repeat(10000)}`, `'speed=${'9'.repeat(54)}...'`, '0.1 to 10'],
      ['?kiosk&screensaver', "'kiosk' contradicts 'screensaver'", 'no key or tap ends'],
      ['?rotate=90&background=000000&scale=2&speed=20', "'speed=20'", '0.1 to 10'],
      ['?kinds=shade,nope', "'kinds=shade,nope'", 'bars, percent, hexdump, shade, snake, bouncer and progress'],
      ['?title=%1b[2J', "'title=\\x1b[2J'", 'without control characters'],
      ['?clock=24:00:00', "'clock=24:00:00'", 'HH:MM:SS'],
      ['?date=02-30-2000', "'date=02-30-2000'", 'MM-DD-YYYY'],
      ['?words=https://example.com/words.txt', "words from 'https://example.com/words.txt'",
       "neither on this page's site nor a data: address"],
      [`?words=${encodeURIComponent('data:text/plain,Co,***')}`, "words from 'data:text/plain,Co,***'",
       "line 1: the noun 'Co' is shorter than 3 characters"],
    ];
    // (A word longer than a narrow line is cut, so texts are compared
    // without their blanks.)
    const solid = (text) => text.replace(/\s+/g, '');
    for (const [width, height, ratio] of [[1440, 900, 1], [720, 400, 1], [390, 844, 3], [320, 240, 1]]) {
      await page.resize(width, height, {deviceScaleFactor: ratio, mobile: ratio !== 1});
      for (const [query, named, why] of bad) {
        const what = `${query.slice(0, 20)} at ${width} x ${height}`;
        await load(page, url, query);
        const refusal = await page.evaluate('window.whirligo.refusal');
        check(typeof refusal === 'string' && !refusal.includes('\n') && refusal.endsWith('; see ?help'),
              `${what}: the refusal is: ${String(refusal).slice(0, 200)}`);
        const picture = await canvasAndScreen(page);
        const {screen} = picture;
        const rows = screen.text.map((row) => row.trimEnd()).filter((row) => row !== '');
        const shown = rows.join(' ');
        check(solid(shown) === solid(refusal.replace('\u2026', '...')) && solid(shown).includes(solid(named)) &&
              shown.includes(why), `${what}: the screen says: ${shown.slice(0, 200)}`);
        check(screen.text.slice(0, rows.length).every((row) => row.trimEnd() !== ''), `${what}: not from the top`);
        await page.waitFor(`document.getElementById('message').hidden`, `${what}: the HTML message hidden`);
        const box = await placedCanvas(page);
        check(box.left >= 0 && box.left + box.width <= width + 0.01, `${what}: ${box.width} wide from ${box.left}`);
        if (width >= 720) {
          const scale = box.width / 720;
          check(screen.columns === 80 && screen.rows === 25 && Number.isInteger(scale) && scale >= 1 &&
                box.height === 400 * scale && box.top >= 0 && box.top + box.height <= height,
                `${what}: not the 80 x 25 screen cell for cell: ${screen.columns} x ${screen.rows} in ${JSON.stringify(box)}`);
          if (query === '?volume') checkPicture(picture, pageFolder);
        } else {
          const cell = {width: box.width / screen.columns, height: box.height / screen.rows};
          check(cell.width >= 9 && cell.height >= 16, `${what}: cells of ${cell.width} x ${cell.height} CSS pixels`);
        }
      }
    }
  },

  // Mono and the phosphors: each cell's pixels in the bright ink for the
  // bright colours 8-15, the dim one for the others, on black, cell for
  // cell (mono white and grey, green and amber their two tones); the page's
  // help keeps its fifteen lines and then names the address words.
  async mono(page, url) {
    const black = [0, 0, 0];
    const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
    const palettes = [
      ['mono', [255, 255, 255], [170, 170, 170]],
      ['green', [51, 255, 51], [31, 153, 31]],
      ['amber', [255, 176, 0], [153, 106, 0]],
    ];
    for (const [palette, bright, dim] of palettes) {
      const inks = new Set();
      const checkCells = async () => {
        const {screen, width, pixels: encoded} = await canvasAndScreen(page);
        const pixels = Buffer.from(encoded, 'base64');
        const pixel = (x, y) => [...pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)];
        for (let row = 0; row < screen.rows; ++row) {
          for (let column = 0; column < screen.columns; ++column) {
            const foreground = parseInt(screen.foreground[row][column], 16);
            const ink = foreground >= 8 ? bright : dim;
            let inked = 0;
            for (let y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y) {
              for (let x = column * kCellWidth; x < (column + 1) * kCellWidth; ++x) {
                const colour = pixel(x, y);
                check(same(colour, ink) || same(colour, black),
                      `${palette}: cell ${row + 1},${column + 1} (colour ${foreground}): pixel ${x},${y} is ${colour}`);
                if (same(colour, ink)) ++inked;
              }
            }
            if (inked > 0) inks.add(ink.join());
          }
        }
      };
      // The display's bright frame and panels, then the exit lines, dim.
      await load(page, url, `?palette=${palette}&seed=7`);
      await page.waitFor(frameShown, 'frame');
      await checkCells();
      await page.press('Escape');
      await page.waitFor(exitLinesShown, 'exit lines');
      await checkCells();
      check(inks.size === 2, `${palette}: no cells of both inks to check`);
    }
    await page.goto(url + '?help');
    await page.waitFor(exitLinesAfterHelp, 'the help and the exit lines');
    const help = (await page.evaluate('whirligo.screen()')).text.map((row) => row.trimEnd());
    check(help.slice(0, 15).join('|') === kHelpLines.join('|'), `the help's first lines: ${help.slice(0, 15).join('|')}`);
    // The address words a page takes, and none it refuses (the window
    // edition's --fullscreen, --root and --window-id).
    const addressLines = [
      'Address words (after ? in the address, joined by &):',
      '  mode=M          Rows: 25 (the default), 43 or 50',
      '  speed=F         Pace F times the normal one, F from 0.1 to 10',
      '  screensaver     Any key, a tap or the mouse exits, not only Esc',
      '  exit-after=S    Exit after S seconds (a decimal number above 0)',
      '  seed=N          Seed the random source with N, from 0 to 4294967295',
      '  fit             Screen the size of the window, 40x10 to 255x255',
      '  mix             Every refill draws its kind: Progress panels do not stay',
      '  palette=P       Colours: pc or terminal (the default), mono, green or amber',
      '  quiet-exit      Ends on a clean screen, without the exit lines',
      '  title=TEXT      TEXT over the frame\'s top line, left of the clock',
      '  clock=T         The clock starts at the time T, HH:MM:SS, and counts on',
      '  date=D          The clock\'s date starts at D, MM-DD-YYYY',
      '  words=FILE      Nouns, adjectives and verbs from FILE, on this site or data:',
      '  kinds=LIST      Kinds: bars,percent,hexdump,shade,snake,bouncer,progress',
      '  scale=N         N device pixels a font pixel, N from 1 to 16',
      '  background=C    Around the screen: RRGGBB or transparent',
      '  orbit-step=S    Screensaver and kiosk: S seconds a step of the burn-in orbit',
      '  rotate=D        The picture turned D degrees clockwise: 0, 90, 180 or 270',
      '  kiosk           No key or tap ends it, no buttons; full screen on a tap',
      '  help            Shows this screen with the address words',
      '  version         Shows the version lines only',
    ];
    const shownWords = help.slice(15, 15 + addressLines.length);
    check(shownWords.join('|') === addressLines.join('|') &&
          help[15 + addressLines.length].startsWith('Touch: a tap is Space') && !help.some((row) => row.includes('--')),
          `the help does not name the page's address words: ${help.join('|')}`);
  },

  // What the screen says in address words: the words of a file given as a
  // data: address in its labels and activities and no built-in word, a
  // title over the frame, a set clock, only the kinds asked for.
  async words(page, url) {
    const file = 'REACTOR, CORE, Coolant, ***\nForward, Thermal, ***\nVenting, Cooling, ***\n';
    const address = `data:text/plain;base64,${Buffer.from(file).toString('base64')}`;
    await load(page, url, `?words=${encodeURIComponent(address)}&kinds=bars,percent,progress&title=NORAD` +
                          '&clock=23:59:58&date=12-31-1999&seed=3');
    const screen = await page.waitFor(screenIs(`(s) => s.text[0].startsWith('╔═NORAD══') &&
        s.text.join('\\n').includes('REACTOR') && s.text[0].slice(29, 48).startsWith('12-31-1999 23:59:5') && s`),
                                      'the title, the clock and the words');
    const text = screen.text.join('\n');
    for (const word of ['Stack', 'Nodes', 'Network', 'Virtual', 'Sorting', 'Checking', 'Blocks', 'Platters']) {
      check(!text.includes(word), `a built-in word on the screen: ${word}`);
    }
    check(!text.includes('░') && !text.includes('▒'), 'a shade panel, not one of the kinds asked for');
  },

  // The pace over five seconds by the page's own counters: 1,000 passes a
  // second times the speed, at most 30 frames a second. Reported: the share
  // of a core that the page's main thread takes (Chromium's TaskDuration),
  // and from /proc that of its worker (which runs the program and draws)
  // and of all Chromium's processes (the compositor and the rest besides).
  // Then the page hidden and seen again.
  async pace(page, url, pageFolder, args, browser) {
    await page.send('Performance.enable');
    const rates = [];
    for (const [speed, width, height, ratio] of [[1, 720, 400, 1], [2, 720, 400, 1], [1, 1280, 720, 1],
                                                 [1, 3840, 2160, 2]]) {
      await page.resize(width, height, {deviceScaleFactor: ratio});
      await load(page, url, `?speed=${speed}`);
      await page.waitFor('whirligo.counters().then((c) => c.frames > 3)', 'frames');
      const before = await page.evaluate('whirligo.counters()');
      const busyBefore = (await page.metrics()).TaskDuration;
      const cpuBefore = browser.cpuSeconds();
      // The span measured, not a wait for a condition: the page is left
      // alone for it (polling would load its main thread), and its length
      // is taken from the page's clock.
      await new Promise((resolve) => setTimeout(resolve, 5000));
      const after = await page.evaluate('whirligo.counters()');
      const busyAfter = (await page.metrics()).TaskDuration;
      const cpuAfter = browser.cpuSeconds();
      const seconds = (after.now - before.now) / 1000;
      check(seconds >= 4.9, `measured over ${seconds} s`);
      const passes = (after.passes - before.passes) / seconds;
      const frames = (after.frames - before.frames) / seconds;
      const busy = (busyAfter - busyBefore) / seconds * 100;
      const share = (what) => cpuBefore === null ? 'unknown'
          : `${((cpuAfter[what] - cpuBefore[what]) / seconds * 100).toFixed(1)} %`;
      console.log(`speed ${speed} at ${width} x ${height} x ${ratio}: ${passes.toFixed(0)} passes a second, ` +
                  `${frames.toFixed(1)} frames a second; ` +
                  `of a core: the page's main thread ${busy.toFixed(1)} %, its worker ${share('worker')}, ` +
                  `all of Chromium ${share('total')}`);
      check(Math.abs(passes - 1000 * speed) <= 50 * speed, `${passes.toFixed(0)} passes a second at speed ${speed}`);
      check(frames <= 30.5, `${frames.toFixed(1)} frames a second`);
      rates.push({passes, frames});
    }
    // A 4K window at two device pixels a CSS pixel: a canvas of more than a
    // 1920 x 1080 screen's pixels, half the frames shown, the same pace as
    // in 1280 x 720.
    const [small, huge] = rates.slice(2);
    check(Math.abs(huge.passes - small.passes) <= 0.02 * small.passes,
          `${huge.passes.toFixed(0)} passes a second at 4K, ${small.passes.toFixed(0)} at 1280 x 720`);
    check(small.frames >= 28 && huge.frames >= 14 && huge.frames <= 15.5,
          `${small.frames.toFixed(1)} frames a second at 1280 x 720, ${huge.frames.toFixed(1)} at 4K`);
    await page.resize(720, 400);

    // Hidden behind another tab: no pass and no frame; back in front: the
    // pace goes on with no burst to catch up.
    const other = await page.browser.newPage();
    await other.send('Page.bringToFront');
    await page.waitFor(`document.visibilityState === 'hidden' &&
        whirligo.counters().then((c) => !c.visible)`, 'the page hidden');
    const hidden = await page.evaluate('whirligo.counters()');
    await page.waitFor(`whirligo.counters().then((c) => c.now - ${hidden.now} >= 500)`, 'half a second hidden');
    const stillHidden = await page.evaluate('whirligo.counters()');
    check(stillHidden.passes === hidden.passes && stillHidden.frames === hidden.frames,
          `${stillHidden.passes - hidden.passes} passes and ${stillHidden.frames - hidden.frames} frames while hidden`);
    await page.send('Page.bringToFront');
    const back = await page.waitFor(`whirligo.counters().then((c) => c.frames >= ${hidden.frames + 3} && c)`,
                                    'frames when seen again');
    const perFrame = 2000 / 30;  // at speed 2
    check(back.passes - hidden.passes <= (back.frames - hidden.frames + 1) * perFrame,
          `${back.passes - hidden.passes} passes in the first ${back.frames - hidden.frames} frames back`);
  },

  // The page's files, gzipped: at most 150 kB in all.
  async weight(page, url, pageFolder) {
    let total = 0;
    const sizes = [];
    for (const name of readdirSync(pageFolder).sort()) {
      const gzipped = gzipSync(readFileSync(join(pageFolder, name)), {level: 9}).length;
      sizes.push(`${name} ${(gzipped / 1000).toFixed(1)} kB`);
      total += gzipped;
    }
    console.log(`page weight: ${(total / 1000).toFixed(1)} kB gzipped (${sizes.join(', ')})`);
    check(total <= 150_000, `the page's files are ${total} bytes gzipped`);
    check(sizes.length === 10, `build/web holds ${sizes.length} files, not 10`);
    // The test hooks' exports are the test page's alone.
    const hooks = ['whirligo_screen_text', 'whirligo_screen_colours', 'whirligo_passes', 'whirligo_last_key'];
    const exported = (page) => {
      const glue = readFileSync(join(page, 'whirligo.js'), 'utf8');
      return hooks.filter((hook) => glue.includes(`Module["_${hook}"]=`));
    };
    check(exported(pageFolder).length === 0, `the page that ships exports ${exported(pageFolder).join(', ')}`);
    check(exported(`${pageFolder}-test`).length === hooks.length,
          `the test page exports only ${exported(`${pageFolder}-test`).join(', ')}`);
  },

  // Not a test (make web-cost): what the page costs, as the processor time
  // and the memory (proportional set size) of all of Chromium's processes,
  // beside an empty page whose animation loop runs at 30 frames a second
  // and, where a folder of another build is given (the page as it was), that
  // page too: in windows of 1280 x 720, 1920 x 1080 and 3840 x 2160 at one
  // and two device pixels a CSS pixel (a browser of that window size and
  // density, since an emulated size spares the compositor its work, started
  // afresh for each run), five runs of each page, interleaved, SECONDS each;
  // the medians and ranges as shares of a core. Then the memory alone in an
  // 8000 x 8000 window at two device pixels a CSS pixel.
  //
  //   node browser_test.mjs cost PAGE_FOLDER CHROMIUM [OTHER_PAGE_FOLDER [SECONDS [QUERY]]]
  async cost(firstPage, url, pageFolder, [other, seconds = '5', query = '?seed=1']) {
    const empty = mkdtempSync(join(tmpdir(), 'whirligo-empty-'));
    writeFileSync(join(empty, 'index.html'), `<!doctype html><title>empty</title>
<body style="margin:0;background:#000"><canvas id="c" width="1" height="1"></canvas><script>
let last = 0, on = false;
const c = document.getElementById('c').getContext('2d');
const loop = (now) => {
  if (now - last >= 1000 / 30 - 1) { last = now; on = !on; c.fillStyle = on ? '#111' : '#000'; c.fillRect(0, 0, 1, 1); }
  requestAnimationFrame(loop);
};
requestAnimationFrame(loop);
window.whirligo = {firstFrame: 0};
</script>`);
    // The page that ships, as the other build is.
    const servers = [await serve(empty), await serve(folder)];
    const pages = [['an empty page at 30 fps', servers[0].url]];
    if (other) {
      servers.push(await serve(other));
      pages.push(['the other page', servers[2].url + query]);
    }
    pages.push(['this page', servers[1].url + query]);
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const range = (values, digits = 1) => `${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)}`;
    const megabytes = (bytes) => bytes / 1e6;
    // One run of one page in a browser of its own: its share of a core over
    // the span, and its memory at the end.
    const run = async (address, width, height, ratio, span) => {
      const browser = await Browser.launch(chromium, {width, height, ratio});
      try {
        const page = await browser.newPage();
        await page.send('Emulation.clearDeviceMetricsOverride');
        await page.goto(address);
        await page.waitFor(`window.whirligo && typeof window.whirligo.firstFrame === 'number'`, 'first frame', 30);
        // Settled: the first frame's drawing done.
        await new Promise((resolve) => setTimeout(resolve, 1500));
        const before = browser.cpuSeconds(), start = Date.now();
        // The span measured, not a wait for a condition.
        await new Promise((resolve) => setTimeout(resolve, span * 1000));
        const after = browser.cpuSeconds(), spent = (Date.now() - start) / 1000;
        return {share: (after.total - before.total) / spent * 100, worker: (after.worker - before.worker) / spent * 100,
                memory: megabytes(browser.memoryBytes() ?? 0)};
      } finally {
        await browser.close();
      }
    };
    try {
      for (const [width, height, ratio] of [[1280, 720, 1], [1280, 720, 2], [1920, 1080, 1], [1920, 1080, 2],
                                            [3840, 2160, 1], [3840, 2160, 2]]) {
        const runs = pages.map(() => []);
        for (let round = 0; round < 5; ++round) {
          for (const [i, [, address]] of pages.entries()) runs[i].push(await run(address, width, height, ratio, Number(seconds)));
        }
        const of = (i, what) => runs[i].map((r) => r[what]);
        const line = pages.map(([name], i) => `${name} ${median(of(i, 'share')).toFixed(1)} % (${range(of(i, 'share'))})`);
        const ratioText = other ? `; this page / the other: ${(median(of(pages.length - 1, 'share')) /
                                                              median(of(1, 'share')) * 100).toFixed(0)} %` : '';
        console.log(`${width} x ${height} at ${ratio}, all of Chromium, of a core (median of 5, range): ${line.join(', ')}${ratioText}`);
        console.log(`  their workers (median): ${pages.map(([name], i) => `${name} ${median(of(i, 'worker')).toFixed(1)} %`).join(', ')}`);
        console.log(`  memory, all processes (median, range): ${pages.map(([name], i) =>
            `${name} ${median(of(i, 'memory')).toFixed(0)} MB (${range(of(i, 'memory'), 0)})`).join(', ')}`);
      }
      const memory = pages.map(() => []);
      for (let round = 0; round < 5; ++round) {
        for (const [i, [, address]] of pages.entries()) memory[i].push((await run(address, 8000, 8000, 2, 1)).memory);
      }
      const extra = median(memory.at(-1)) - median(memory[0]);
      console.log(`8000 x 8000 at 2, memory, all processes (median of 5, range): ${pages.map(([name], i) =>
          `${name} ${median(memory[i]).toFixed(0)} MB (${range(memory[i], 0)})`).join(', ')}; this page beyond the ` +
                  `empty one: ${extra.toFixed(0)} MB`);
    } finally {
      for (const server of servers) server.close();
      rmSync(empty, {recursive: true, force: true});
    }
  },

  // The single file, from file:// with no server: it draws the display (a
  // frame of several colours) and holds a wake lock, and Esc leaves the exit
  // lines alone, grey on black, and releases the lock.
  async single(page, singleFile, pageFolder) {
    // The folder's page opened from the disk says what to do instead.
    await page.goto(`file://${resolve(pageFolder, 'index.html')}`);
    const said = await page.waitFor(`window.whirligo && window.whirligo.failure &&
        document.getElementById('message').textContent`, 'a message from build/web opened from the disk');
    check(said.includes('build/web-single/whirligo.html') && said.includes('make web-run'),
          `build/web from the disk says: ${said}`);
    // What that page asks of the disk fails, as the browser refuses it,
    // whenever the failure comes in.
    const fromTheDisk = `file://${resolve(pageFolder)}/`;
    page.browser.listeners.push(() => {
      const kept = page.failedRequests.filter((request) => !request.startsWith(fromTheDisk));
      page.failedRequests.splice(0, page.failedRequests.length, ...kept);
    });
    await page.browser.send('Browser.setPermission', {permission: {name: 'screen-wake-lock'}, setting: 'granted'});
    await page.goto(`file://${singleFile}?seed=3`);
    await page.waitFor(`window.whirligo && typeof window.whirligo.firstFrame === 'number'`, 'first frame from file://');
    const colours = async () => {
      const shot = decodePng(await page.screenshot());
      const seen = new Set();
      for (let y = 0; y < shot.height; y += 3) {
        for (let x = 0; x < shot.width; x += 3) seen.add(shot.rgb(x, y).join());
      }
      return seen;
    };
    const vga = new Set(kVga.map((colour) => colour.join()));
    const deadline = Date.now() + 10_000;
    for (;;) {
      const seen = await colours();
      check([...seen].every((colour) => vga.has(colour)), `the window from file:// shows ${[...seen].join(' ')}`);
      if (seen.size >= 3) break;
      check(Date.now() < deadline, 'no display of several colours from file://');
    }
    await page.waitFor('whirligo.awake().held', 'a wake lock held from file://');
    await page.press('Escape');
    for (;;) {
      const seen = await colours();
      if ([...seen].every((colour) => colour === '0,0,0' || colour === '170,170,170') && seen.size === 2) break;
      check(Date.now() < deadline + 10_000, `the exit screen from file:// shows ${[...seen].join(' ')}`);
    }
    await page.waitFor('(({held, released}) => !held && released)(whirligo.awake())', 'the wake lock released from file://');
  },

  // Not a test: the screenshot for the README (docs/browser.png), 720 x 400.
  async screenshot(page, url, pageFolder, [out, seed]) {
    await load(page, url, `?seed=${seed ?? 1}`);
    await page.waitFor('whirligo.counters().then((c) => c.passes > 4000)', 'four seconds of passes', 20);
    writeFileSync(out, await page.screenshot());
    console.log(`wrote ${out}`);
  },
};

async function main() {
  if (!cases[caseName]) {
    console.error(`usage: node browser_test.mjs {${Object.keys(cases).join('|')}} PAGE_FOLDER CHROMIUM`);
    return 2;
  }
  if (!existsSync(join(folder, 'index.html'))) {
    console.log(`skipped: no page in ${folder} (make web; it needs the Debian package emscripten)`);
    return kSkip;
  }
  if (caseName === 'weight') {
    await cases.weight(null, null, folder);
    return 0;
  }
  if (!chromium || !existsSync(chromium)) {
    console.log('skipped: no Chromium (Debian package chromium)');
    return kSkip;
  }
  if (caseName === 'single') {
    const singleFile = join(resolve(`${folder}-single`), 'whirligo.html');
    if (!existsSync(singleFile)) {
      console.log(`skipped: no single file ${singleFile} (make web-single)`);
      return kSkip;
    }
    const browser = await Browser.launch(chromium);
    try {
      const page = await browser.newPage();
      await cases.single(page, singleFile, folder);
      if (page.errors.length) throw new Error(`page errors: ${page.errors.join('; ')}`);
      if (page.failedRequests.length) throw new Error(`failed requests: ${page.failedRequests.join('; ')}`);
    } finally {
      await browser.close();
    }
    return 0;
  }
  const testFolder = `${folder}-test`;
  if (!existsSync(join(testFolder, 'index.html'))) {
    console.log(`skipped: no test page in ${testFolder} (make web)`);
    return kSkip;
  }
  const server = await serve(testFolder);
  const browser = await Browser.launch(chromium);
  try {
    const page = await browser.newPage();
    await cases[caseName](page, server.url, testFolder, rest, browser, server);
    if (page.errors.length) throw new Error(`page errors: ${page.errors.join('; ')}`);
    if (page.failedRequests.length) throw new Error(`failed requests: ${page.failedRequests.join('; ')}`);
  } finally {
    await browser.close();
    server.close();
  }
  return 0;
}

main().then((status) => { process.exitCode = status; }, (error) => {
  console.error(`FAILED: ${error.message}`);
  process.exitCode = 1;
});
