// The page's worker, the last part of whirligo.js: it runs the program and
// draws its screen on the page's canvas (an OffscreenCanvas), so the page's
// own thread only passes the keys, clicks, the window's size and whether the
// page is seen on. Passes run in the worker's animation frames, and none
// while the page is hidden.
(() => {
  'use strict';
  const cellWidth = 9, cellHeight = 16, fontBytes = 4096;
  const waiting = [];
  let handle = (message) => waiting.push(message);
  self.onmessage = (event) => handle(event.data);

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

  async function start({canvas, query, columns, rows, visible: startVisible}) {
    let font;
    try {
      [font] = await Promise.all([
        fetch('cp437-8x16.font').then((response) => {
          if (!response.ok) throw new Error(`cp437-8x16.font: ${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        }),
        ready,
      ]);
    } catch (error) {
      postMessage({type: 'failure', text: `whirligo: the page could not load: ${error.message}`});
      return;
    }
    const api = {
      start: call('whirligo_start', 'string', ['string']),
      fontBuffer: call('whirligo_font_buffer', 'number', []),
      fontLoaded: call('whirligo_font_loaded', null, []),
      frame: call('whirligo_frame', 'number', ['number']),
      changedX: call('whirligo_changed_x', 'number', []),
      changedY: call('whirligo_changed_y', 'number', []),
      changedWidth: call('whirligo_changed_width', 'number', []),
      changedHeight: call('whirligo_changed_height', 'number', []),
      pixels: call('whirligo_pixels', 'number', []),
      width: call('whirligo_width', 'number', []),
      height: call('whirligo_height', 'number', []),
      key: call('whirligo_key', null, ['string', 'number', 'number']),
      pointer: call('whirligo_pointer', null, ['number']),
      window: call('whirligo_window', null, ['number', 'number']),
      passes: call('whirligo_passes', 'number', []),
      frames: call('whirligo_frames', 'number', []),
      ended: call('whirligo_ended', 'number', []),
      lastKey: call('whirligo_last_key', 'string', []),
      screenText: call('whirligo_screen_text', 'string', []),
      screenColours: call('whirligo_screen_colours', 'string', []),
    };

    // Options from the address, read as the command line's option words.
    const refusal = api.start(query);
    if (refusal) {
      postMessage({type: 'refusal', text: refusal});
      return;
    }
    // The glyphs follow the font file's header (its notice and licence),
    // which ends with a form feed.
    const bytes = new Uint8Array(font);
    const glyphs = bytes.indexOf(12) + 1;
    HEAPU8.set(bytes.subarray(glyphs, glyphs + fontBytes), api.fontBuffer());
    api.fontLoaded();
    api.window(columns, rows);

    const context = canvas.getContext('2d', {alpha: false});
    let image = null;
    let firstFrame = true;
    const present = () => {
      const width = api.width(), height = api.height(), pixels = api.pixels();
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        postMessage({type: 'size', width, height});
      }
      // The pixels live in the program's memory, which moves when it grows.
      if (image === null || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels ||
          image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
      }
      context.putImageData(image, 0, 0, api.changedX(), api.changedY(), api.changedWidth(), api.changedHeight());
      if (firstFrame) {
        firstFrame = false;
        postMessage({type: 'firstFrame', at: performance.timeOrigin + performance.now()});
      }
    };
    // The frames stop while the page is hidden, whatever the browser does
    // with a hidden page's workers; when they come back the pace grants no
    // catch-up.
    let visible = startVisible, scheduled = false;
    const frame = (now) => {
      scheduled = false;
      if (!visible) return;
      if (api.frame(now)) present();
      schedule();
    };
    const schedule = () => {
      if (scheduled) return;
      scheduled = true;
      nextFrame(frame);
    };
    schedule();

    // What the tests ask: the screen as presented (its text and colours,
    // and the canvas's pixels with them), the counters.
    const answers = {
      screen() {
        const text = api.screenText().split('\n').slice(0, -1);
        const colours = api.screenColours().split('\n').slice(0, -1);
        return {
          columns: canvas.width / cellWidth,
          rows: text.length,
          text,
          foreground: colours.map((row) => row.replace(/(.)./g, '$1')),
          background: colours.map((row) => row.replace(/.(.)/g, '$1')),
        };
      },
      pixels() {
        const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
        return {screen: answers.screen(), width: canvas.width, height: canvas.height, pixels: Array.from(data)};
      },
      counters: () => ({passes: api.passes(), frames: api.frames(), now: performance.now(), visible,
                        lastKey: api.lastKey()}),
      ended: () => api.ended() === 1,
    };

    handle = (message) => {
      switch (message.type) {
        case 'key': api.key(message.name, message.shift ? 1 : 0, message.repeat ? 1 : 0); break;
        case 'pointer': api.pointer(message.click ? 1 : 0); break;
        case 'window': api.window(message.columns, message.rows); break;
        case 'visible':
          visible = message.visible;
          if (visible) schedule();
          break;
        case 'ask': postMessage({type: 'answer', id: message.id, value: answers[message.what]()}); break;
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
