// The page's worker, the last part of whirligo.js: it runs the program and
// draws its screen on the page's canvas (an OffscreenCanvas), so the page's
// own thread only passes the keys, clicks, the window's size and whether the
// page is seen on. Passes run in the worker's animation frames, and none
// while the page is hidden. Where a worker cannot draw, the page loads
// whirligo.js on its own thread instead (window.whirligoHere: the page's
// canvas and the end of a message channel), and the same code runs there,
// drawing on the page's canvas and talking through the channel.
(() => {
  'use strict';
  const here = self.whirligoHere || null;
  const port = here ? here.port : self;
  const waiting = [];
  let handle = (message) => waiting.push(message);
  port.onmessage = (event) => handle(event.data);

  const ready = new Promise((resolve) => {
    if (runtimeInitialized) {
      resolve();
    } else {
      Module.onRuntimeInitialized = resolve;
    }
  });

  const call = (name, result, args) => Module.cwrap(name, result, args);
  // A worker without animation frames of its own ticks at the usual 60 a
  // second.
  const nextFrame = typeof requestAnimationFrame === 'function' ? requestAnimationFrame
      : (callback) => setTimeout(() => callback(performance.now()), 1000 / 60);

  // The most bytes of a words file the program reads (kMaxWordDataBytes),
  // and one more, by which it knows a longer one.
  const kWordsBytes = 65536 + 1;
  // words=URL: a file of words on the page's own site or a data: address,
  // read no further than kWordsBytes; or why it cannot be.
  async function fetchWords(address) {
    let url;
    try {
      url = new URL(address, self.location.href);
    } catch (error) {
      return {unread: 'it is no address'};
    }
    const sameSite = url.origin === self.location.origin && (url.protocol === 'http:' || url.protocol === 'https:');
    if (url.protocol !== 'data:' && !sameSite) return {unread: 'it is neither on this page\'s site nor a data: address'};
    try {
      const response = await fetch(url.href, {credentials: 'same-origin', redirect: 'error'});
      if (!response.ok) return {unread: `the site answers ${response.status}`};
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      while (length < kWordsBytes) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
      }
      reader.cancel().catch(() => {});
      const bytes = new Uint8Array(Math.min(length, kWordsBytes));
      let at = 0;
      for (const part of parts) {
        const take = part.subarray(0, bytes.length - at);
        bytes.set(take, at);
        at += take.length;
      }
      return {bytes};
    } catch (error) {
      return {unread: 'it cannot be fetched'};
    }
  }

  async function start({canvas: given, query, hash, window: startWindow, visible: startVisible}) {
    const canvas = here ? here.canvas : given;
    // The fonts: 8 x 16 glyphs, and 8 x 8 ones for the 43- and 50-row
    // screens, fetched only for those.
    // The single file (make web-single) holds them in base64.
    const kept = self.whirligoFiles || {};
    const fetchFont = (name) => (kept[name] ? Promise.resolve(Uint8Array.from(atob(kept[name]), (c) => c.charCodeAt(0)).buffer)
      : fetch(name).then((response) => {
        if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      }));
    const failed = (error) => port.postMessage({type: 'failure', text: `whirligo: the page could not load: ${error.message}`});
    let font16, font8 = null;
    try {
      [font16] = await Promise.all([fetchFont('cp437-8x16.font'), ready]);
    } catch (error) {
      failed(error);
      return;
    }
    const api = {
      start: call('whirligo_start', 'string', ['string']),
      background: call('whirligo_background', 'number', []),
      rotate: call('whirligo_rotate', 'number', []),
      kiosk: call('whirligo_kiosk', 'number', []),
      shortRows: call('whirligo_short_rows', 'number', []),
      fontBuffer: call('whirligo_font_buffer', 'number', ['number']),
      fontLoaded: call('whirligo_font_loaded', null, ['number']),
      frame: call('whirligo_frame', 'number', ['number']),
      changed: call('whirligo_changed', 'number', []),
      pixels: call('whirligo_pixels', 'number', []),
      width: call('whirligo_width', 'number', []),
      height: call('whirligo_height', 'number', []),
      cssWidth: call('whirligo_css_width', 'number', []),
      cssHeight: call('whirligo_css_height', 'number', []),
      smooth: call('whirligo_smooth', 'number', []),
      pictureScale: call('whirligo_picture_scale', 'number', []),
      gridX: call('whirligo_grid_x', 'number', []),
      gridY: call('whirligo_grid_y', 'number', []),
      cellHeight: call('whirligo_cell_height', 'number', []),
      key: call('whirligo_key', null, ['string', 'number', 'number']),
      pointer: call('whirligo_pointer', null, ['number']),
      window: call('whirligo_window', null, ['number', 'number', 'number']),
      ended: call('whirligo_ended', 'number', []),
    };
    // The test page's own exports (web_test_hooks.cpp), which the page that
    // ships lacks.
    const hook = (name, result, args) => (typeof Module[`_${name}`] === 'function' ? call(name, result, args) : null);
    const hooks = {
      passes: hook('whirligo_passes', 'number', []),
      frames: hook('whirligo_frames', 'number', []),
      lastKey: hook('whirligo_last_key', 'string', []),
      screenText: hook('whirligo_screen_text', 'string', []),
      screenColours: hook('whirligo_screen_colours', 'string', []),
      passLimit: hook('whirligo_pass_limit', null, ['number']),
    };

    // words=URL: a file of words on the page's own site, or a data: address,
    // fetched here (at most one byte past the bound that the program checks)
    // and handed to the program before it reads the address.
    const wordsAddress = new URLSearchParams(query).getAll('words').pop();
    if (wordsAddress) {
      const words = await fetchWords(wordsAddress);
      if (words.unread) {
        call('whirligo_words_unread', null, ['string'])(words.unread);
      } else {
        HEAPU8.set(words.bytes, call('whirligo_words_buffer', 'number', ['number'])(words.bytes.length));
      }
    }
    // Options from the address, read as the command line's option words.
    // A refusal is shown as the program's screen, as a run's end is.
    const refusal = api.start(query);
    if (refusal) port.postMessage({type: 'refusal', text: refusal});
    // The test page's fragment: "passes=N", no pass after the first N, so
    // that two pages show the picture of the same pass; "no-worker-canvas",
    // a worker whose canvas gives no 2D context, as some browsers' workers.
    const testWords = hooks.passLimit ? (hash || '').replace(/^#/, '').split('&') : [];
    const limit = testWords.map((word) => /^passes=(\d+)$/.exec(word)).find((match) => match);
    if (limit) hooks.passLimit(Number(limit[1]));
    const background = api.background();
    port.postMessage({type: 'background', colour: background < 0 ? 'transparent'
        : `#${background.toString(16).padStart(6, '0')}`});
    port.postMessage({type: 'controls', rotate: api.rotate(), kiosk: api.kiosk() === 1});
    // The 8 x 8 glyphs only for a screen of 43 or 50 rows, which has them.
    if (api.shortRows() === 1) {
      try {
        font8 = await fetchFont('cp437-8x8.font');
      } catch (error) {
        failed(error);
        return;
      }
    }
    // The glyphs follow each font file's header, which ends with a form feed.
    for (const [font, height] of [[font16, 16], [font8, 8]].filter(([font]) => font !== null)) {
      const bytes = new Uint8Array(font);
      const glyphs = bytes.indexOf(12) + 1;
      HEAPU8.set(bytes.subarray(glyphs, glyphs + 256 * height), api.fontBuffer(height));
      api.fontLoaded(height);
    }
    api.window(startWindow.width, startWindow.height, startWindow.ratio);

    const context = here || !testWords.includes('no-worker-canvas') ? canvas.getContext('2d', {alpha: false}) : null;
    // A worker that cannot draw on its canvas: the page runs the program on
    // its own thread instead.
    if (!context) {
      port.postMessage({type: 'noCanvas'});
      return;
    }
    let image = null;
    let firstFrame = true;
    let shown = {};
    const present = (count) => {
      const width = api.width(), height = api.height(), pixels = api.pixels();
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      // rowHeight: a row of cells in CSS pixels.
      const size = {width, height, cssWidth: api.cssWidth(), cssHeight: api.cssHeight(), smooth: api.smooth() === 1,
                    rowHeight: api.cssHeight() * api.cellHeight() * api.pictureScale() / height};
      if (Object.keys(size).some((key) => size[key] !== shown[key])) {
        shown = size;
        port.postMessage(Object.assign({type: 'size'}, size));  // (the build's minifier knows no object spread)
      }
      // The pixels live in the program's memory, which moves when it grows.
      if (image === null || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels ||
          image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
      }
      // Only the changed spans, a row of cells each.
      const rects = new Int32Array(HEAPU8.buffer, api.changed(), count * 4);
      for (let i = 0; i < rects.length; i += 4) {
        context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
      if (firstFrame) {
        firstFrame = false;
        port.postMessage({type: 'firstFrame', at: performance.timeOrigin + performance.now()});
      }
    };
    // The frames stop while the page is hidden, whatever the browser does
    // with a hidden page's workers; when they come back the pace grants no
    // catch-up. Once a run's end is shown the worker asks for no more
    // animation frames (each costs the browser a round of its compositor)
    // until a key, a click or a new window.
    let visible = startVisible, scheduled = false, ended = false, ticks = 0;
    const frame = (now) => {
      scheduled = false;
      ++ticks;
      if (!visible) return;
      const count = api.frame(now);
      if (count > 0) present(count);
      // The page hears when a run ends and when a new one starts.
      if ((api.ended() === 1) !== ended) {
        ended = !ended;
        port.postMessage({type: 'run', ended});
      }
      // An ended run's exit lines stay as they are until a key, a click or
      // a new window.
      if (!ended) schedule();
    };
    const schedule = () => {
      if (scheduled) return;
      scheduled = true;
      nextFrame(frame);
    };
    schedule();

    // What the tests ask of the test page: the screen as presented (its
    // text and colours, and the canvas's pixels with them), the counters.
    const answers = hooks.screenText === null ? {} : {
      screen() {
        const text = hooks.screenText().split('\n').slice(0, -1);
        const colours = hooks.screenColours().split('\n').slice(0, -1);
        return {
          columns: [...(text[0] ?? '')].length,
          rows: text.length,
          text,
          foreground: colours.map((row) => row.replace(/(.)./g, '$1')),
          background: colours.map((row) => row.replace(/.(.)/g, '$1')),
        };
      },
      // The canvas's pixels as base64 of their RGBA bytes, with the
      // picture's scale and the grid's place and cell height in it.
      pixels() {
        const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let at = 0; at < data.length; at += 0x8000) {
          binary += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
        }
        return {screen: answers.screen(), width: canvas.width, height: canvas.height, scale: api.pictureScale(),
                gridX: api.gridX(), gridY: api.gridY(), cellHeight: api.cellHeight(), pixels: btoa(binary)};
      },
      // The canvas's size and scales, without its pixels.
      canvas: () => ({width: canvas.width, height: canvas.height, scale: api.pictureScale(), gridX: api.gridX(),
                      gridY: api.gridY(), cellHeight: api.cellHeight()}),
      // ticks: the animation frames the worker has taken.
      counters: () => ({passes: hooks.passes(), frames: hooks.frames(), now: performance.now(), visible,
                        lastKey: hooks.lastKey(), ticks}),
      ended: () => api.ended() === 1,
    };

    handle = (message) => {
      switch (message.type) {
        case 'key':
          api.key(message.name, message.shift ? 1 : 0, message.repeat ? 1 : 0);
          schedule();
          break;
        case 'pointer':
          api.pointer(message.click ? 1 : 0);
          schedule();
          break;
        case 'window':
          api.window(message.width, message.height, message.ratio);
          schedule();
          break;
        case 'visible':
          visible = message.visible;
          if (visible) schedule();
          break;
        case 'ask':
          port.postMessage({type: 'answer', id: message.id, value: answers[message.what] ? answers[message.what]() : null});
          break;
      }
    };
    for (const message of waiting.splice(0)) handle(message);
  }

  const first = handle;
  handle = (message) => {
    if (message.type === 'start') {
      start(message);
    } else {
      first(message);
    }
  };
})();
