// The web display driver's side in the page (linked in with --pre-js): the
// windows as DOM elements in the page's #screen, the events the page queues
// for the program, the modal message box. The C++ side (web_page.cpp) calls
// these functions; they know nothing of Windows beyond what it passes.
//
// Every window is a <div class="orvex-window"> placed at its outer rectangle
// in screen co-ordinates (the screen is #screen, the browser's viewport);
// inside it, a <div class="orvex-client"> at the client area holds the
// canvases (a 2D one for what GDI painted, a WebGL one for a rendering
// context) and the child windows, above them. A captioned top-level window
// draws its own frame and title bar with a close button.
//
// No destructuring in this file: the optimiser of Debian's emscripten 3.1.6
// mangles it.
var OrvexWeb = {
  windows: {},        // by window handle
  events: [],         // queued for the program, oldest first
  wake: null,         // resolves the program's wait for an event
  capture: 0,         // the window holding the pointer
  pointerId: -1,      // the pointer of the last press, for pointer capture
  lastPointer: null,  // the last pointer event passed on (point, buttons held, window), for a release the browser never sends
  held: {},           // the codes of the keys the program got pressed and not yet released
  box: null,          // the open message box: its key handler
  titled: 0,          // the window whose title is the page's
  started: false,

  screen: function () {
    return document.getElementById('screen') || document.body;
  },

  // Windows-1252 bytes at a pointer, NUL-terminated, as a string.
  text: function (ptr) {
    if (!ptr) return '';
    var end = ptr;
    while (HEAPU8[end]) ++end;
    return new TextDecoder('windows-1252').decode(HEAPU8.subarray(ptr, end));
  },

  start: function () {
    if (OrvexWeb.started) return;
    OrvexWeb.started = true;
    var style = document.createElement('style');
    style.textContent =
      '.orvex-window { position: absolute; box-sizing: border-box; overflow: hidden; }' +
      '.orvex-window.orvex-framed { background: #d4d0c8; box-shadow: inset -1px -1px #404040, inset 1px 1px #fff; }' +
      '.orvex-window.orvex-bordered { background: #000; }' +
      '.orvex-titlebar { position: absolute; display: flex; align-items: center; overflow: hidden;' +
      ' background: linear-gradient(to right, #0a246a, #a6caf0); color: #fff; font: bold 11px sans-serif;' +
      ' user-select: none; cursor: default; }' +
      '.orvex-title { flex: 1; padding-left: 3px; white-space: pre; overflow: hidden; text-overflow: ellipsis; }' +
      '.orvex-close { width: 14px; height: 12px; margin-right: 2px; padding: 0; border: 0; font: bold 9px sans-serif;' +
      ' line-height: 12px; background: #d4d0c8; color: #000; box-shadow: inset -1px -1px #404040, inset 1px 1px #fff; }' +
      '.orvex-client { position: absolute; overflow: hidden; background: #000; touch-action: none; }' +
      '.orvex-client > canvas { position: absolute; left: 0; top: 0; display: block; }' +
      '.orvex-child { position: absolute; overflow: hidden; }' +
      '.orvex-modal { position: fixed; inset: 0; display: flex; align-items: center; justify-content: center;' +
      ' background: rgba(0, 0, 0, 0.15); z-index: 1000; }' +
      '.orvex-box { min-width: 200px; max-width: 460px; background: #f0f0f0; color: #000; font: 13px sans-serif;' +
      ' border: 1px solid #707070; box-shadow: 2px 2px 8px rgba(0, 0, 0, 0.4); }' +
      '.orvex-box-caption { padding: 4px 8px; background: #fff; border-bottom: 1px solid #ddd; white-space: pre; }' +
      '.orvex-box-body { display: flex; align-items: flex-start; padding: 16px 12px 12px; background: #fff; }' +
      '.orvex-box-icon { flex: none; width: 32px; height: 32px; margin-right: 12px; border-radius: 16px; color: #fff;' +
      ' font: bold 22px sans-serif; line-height: 32px; text-align: center; }' +
      '.orvex-box-text { white-space: pre-wrap; padding-top: 4px; }' +
      '.orvex-box-buttons { display: flex; justify-content: flex-end; gap: 8px; padding: 11px 12px; }' +
      '.orvex-box-buttons button { min-width: 75px; height: 23px; font: 13px sans-serif; }' +
      '.orvex-box-buttons button:focus { outline: 2px solid #0078d7; }';
    document.head.appendChild(style);

    window.addEventListener('keydown', function (e) { OrvexWeb.key(e, true); }, true);
    window.addEventListener('keyup', function (e) { OrvexWeb.key(e, false); }, true);
    window.addEventListener('blur', function () { OrvexWeb.blur(); });
    document.addEventListener('pointerdown', function (e) { OrvexWeb.pointer(e, 4); });
    document.addEventListener('pointermove', function (e) { OrvexWeb.pointer(e, 3); });
    document.addEventListener('pointerup', function (e) { OrvexWeb.pointer(e, 5); });
    document.addEventListener('pointercancel', function (e) { OrvexWeb.cancel(e); });
    document.addEventListener('wheel', function (e) { OrvexWeb.wheel(e); }, { passive: false });
    document.addEventListener('contextmenu', function (e) {
      if (OrvexWeb.windowOf(e.target)) e.preventDefault();
    });
  },

  push: function (event) {
    OrvexWeb.events.push(event);
    if (OrvexWeb.wake) {
      var wake = OrvexWeb.wake;
      OrvexWeb.wake = null;
      wake();
    }
  },

  // The handle of the program's window an element belongs to (0: none), and
  // whether it is the window's client area.
  windowOf: function (element) {
    for (var e = element; e && e.dataset; e = e.parentElement)
      if (e.dataset.orvexWindow) return Number(e.dataset.orvexWindow);
    return 0;
  },
  inTitleBar: function (element) {
    return !!(element && element.closest && element.closest('.orvex-titlebar'));
  },
  topOf: function (hwnd) {
    var w = OrvexWeb.windows[hwnd];
    while (w && w.parent && OrvexWeb.windows[w.parent]) w = OrvexWeb.windows[w.parent];
    return w ? w.hwnd : 0;
  },

  // A point of the page as a point of the screen.
  screenPoint: function (e) {
    var r = OrvexWeb.screen().getBoundingClientRect();
    return { x: Math.floor(e.clientX - r.left), y: Math.floor(e.clientY - r.top) };
  },

  key: function (e, down) {
    if (OrvexWeb.box) {
      if (down) OrvexWeb.box(e);
      return;
    }
    // The browser keeps its own keys with Ctrl or the system key (reload,
    // its tools), and F5, F11 and F12; but a key the program got pressed is
    // released in the program too, whatever was pressed meanwhile.
    if (down || !OrvexWeb.held[e.code]) {
      if (e.metaKey || (e.ctrlKey && e.code !== 'ControlLeft' && e.code !== 'ControlRight')) return;
      if (e.code === 'F5' || e.code === 'F11' || e.code === 'F12') return;
    }
    e.preventDefault();
    if (down) OrvexWeb.held[e.code] = true;
    else delete OrvexWeb.held[e.code];
    OrvexWeb.push({ kind: down ? 1 : 2, code: e.code });
  },

  // The page lost the focus: the keys held now are released elsewhere, so
  // the program gets their releases now, the last pressed first; then the
  // C++ side lets go of whatever else it counts as held.
  blur: function () {
    var codes = Object.keys(OrvexWeb.held).reverse();
    OrvexWeb.held = {};
    codes.forEach(function (code) { OrvexWeb.push({ kind: 2, code: code }); });
    OrvexWeb.push({ kind: 8 });
  },

  modifiers: function (e) {
    return (e.buttons & 7) | (e.shiftKey ? 8 : 0) | (e.ctrlKey ? 16 : 0);
  },

  // The bit of e.buttons of each e.button (left, middle, right, back, forward).
  buttonBits: [1, 4, 2, 8, 16],

  pointer: function (e, kind) {
    if (OrvexWeb.box) return;
    // A button pressed or released while another is held comes as a move
    // that names the button: a press or a release all the same.
    if (kind === 3 && e.button >= 0) kind = e.buttons & OrvexWeb.buttonBits[e.button] ? 4 : 5;
    var hwnd = OrvexWeb.windowOf(e.target);
    if (!OrvexWeb.capture) {
      // The title bar is the window's own; a press elsewhere than on a
      // window, the page's.
      if (!hwnd || OrvexWeb.inTitleBar(e.target)) return;
    }
    if (kind === 4) {
      OrvexWeb.pointerId = e.pointerId;
      e.preventDefault();
    }
    var p = OrvexWeb.screenPoint(e);
    var at = { x: p.x, y: p.y, state: OrvexWeb.modifiers(e), top: OrvexWeb.capture ? 0 : OrvexWeb.topOf(hwnd) };
    OrvexWeb.lastPointer = at;
    OrvexWeb.push({ kind: kind, x: at.x, y: at.y, button: e.button, state: at.state, top: at.top });
  },

  // The browser took the pointer of the last press away (a touch it scrolls
  // with, a pen out of range): it sends no release, so the buttons the
  // program holds are released where the pointer was last.
  cancel: function (e) {
    var at = OrvexWeb.lastPointer;
    if (e.pointerId !== OrvexWeb.pointerId || !at) return;
    var state = at.state;
    for (var button = 0; button < 3; ++button) {
      var bit = OrvexWeb.buttonBits[button];
      if (!(state & bit)) continue;
      state &= ~bit;
      OrvexWeb.push({ kind: 5, x: at.x, y: at.y, button: button, state: state, top: at.top });
    }
    OrvexWeb.lastPointer = null;
  },

  wheel: function (e) {
    if (OrvexWeb.box || !OrvexWeb.windowOf(e.target) || e.deltaY === 0) return;
    e.preventDefault();
    var p = OrvexWeb.screenPoint(e);
    OrvexWeb.push({ kind: 6, x: p.x, y: p.y, delta: e.deltaY < 0 ? 120 : -120, state: OrvexWeb.modifiers(e) });
  },

  // The next queued event into the C++ side's record (web_page.cpp):
  // ints kind, x, y, button, state, top or wheel delta; the key's code.
  next: function (ints, code, codeSize) {
    var e = OrvexWeb.events.shift();
    if (!e) return 0;
    var base = ints >> 2;
    HEAP32[base] = e.kind;
    HEAP32[base + 1] = e.x || 0;
    HEAP32[base + 2] = e.y || 0;
    HEAP32[base + 3] = e.button || 0;
    HEAP32[base + 4] = e.state || 0;
    HEAP32[base + 5] = e.kind === 6 ? e.delta : (e.top || e.hwnd || 0);
    stringToUTF8(e.code || '', code, codeSize);
    return e.kind;
  },

  waitForEvent: function () {
    if (OrvexWeb.events.length) return Promise.resolve();
    return new Promise(function (resolve) { OrvexWeb.wake = resolve; });
  },

  // ---- windows ----------------------------------------------------------

  create: function (hwnd, parent) {
    OrvexWeb.start();
    var w = { hwnd: hwnd, parent: parent, element: document.createElement('div'), client: document.createElement('div'),
              bar: null, title: null, gl: null, gdi: null, shown: false, fullScreen: false };
    w.element.className = parent ? 'orvex-window orvex-child' : 'orvex-window';
    w.element.dataset.orvexWindow = String(hwnd);
    w.element.style.display = 'none';
    w.client.className = 'orvex-client';
    w.element.appendChild(w.client);
    var holder = parent && OrvexWeb.windows[parent] ? OrvexWeb.windows[parent].client : OrvexWeb.screen();
    holder.appendChild(w.element);
    OrvexWeb.windows[hwnd] = w;
  },

  destroy: function (hwnd) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return;
    if (OrvexWeb.capture === hwnd) OrvexWeb.setCapture(0);
    w.element.remove();
    delete OrvexWeb.windows[hwnd];
  },

  // Places a window: its outer rectangle (in its parent's client area for a
  // child, on the screen for a top-level window), the client area inside
  // it, and its frame: 0 none, 1 a border, 2 a caption with a close button.
  place: function (hwnd, x, y, width, height, cx, cy, cw, ch, frame, shown, titlePtr) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return;
    var s = w.element.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
    s.display = shown ? 'block' : 'none';
    w.element.classList.toggle('orvex-framed', frame === 2);
    w.element.classList.toggle('orvex-bordered', frame === 1);
    var c = w.client.style;
    c.left = cx + 'px';
    c.top = cy + 'px';
    c.width = cw + 'px';
    c.height = ch + 'px';
    [w.gl, w.gdi].forEach(function (canvas) { if (canvas) OrvexWeb.sizeCanvas(canvas, cw, ch); });
    if (frame === 2 && !w.bar) {
      w.bar = document.createElement('div');
      w.bar.className = 'orvex-titlebar';
      w.title = document.createElement('span');
      w.title.className = 'orvex-title';
      var close = document.createElement('button');
      close.className = 'orvex-close';
      close.textContent = '\u2715';
      close.title = 'Close';
      close.addEventListener('click', function () { if (!OrvexWeb.box) OrvexWeb.push({ kind: 7, hwnd: hwnd }); });
      w.bar.appendChild(w.title);
      w.bar.appendChild(close);
      w.element.appendChild(w.bar);
    }
    if (w.bar) {
      w.bar.style.display = frame === 2 ? 'flex' : 'none';
      w.bar.style.left = cx + 'px';
      w.bar.style.width = cw + 'px';
      w.bar.style.top = cx + 'px';
      w.bar.style.height = Math.max(0, cy - cx) + 'px';
    }
    if (!w.parent) {
      // The title of the window shown last is the page's.
      var title = OrvexWeb.text(titlePtr);
      if (w.title) w.title.textContent = title;
      if (shown && (!w.shown || OrvexWeb.titled === hwnd)) {
        document.title = title;
        OrvexWeb.titled = hwnd;
      }
    }
    w.shown = shown;
  },

  sizeCanvas: function (canvas, width, height) {
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  },

  canvas: function (w, kind) {
    if (w[kind]) return w[kind];
    var canvas = document.createElement('canvas');
    canvas.id = 'orvex-' + kind + '-' + w.hwnd;
    canvas.className = 'orvex-' + kind;
    OrvexWeb.sizeCanvas(canvas, parseInt(w.client.style.width, 10) || 1, parseInt(w.client.style.height, 10) || 1);
    // Under the child windows, which come after it.
    w.client.insertBefore(canvas, w.client.firstChild);
    w[kind] = canvas;
    return canvas;
  },

  // The WebGL canvas of a window, its selector written to `out`.
  glCanvas: function (hwnd, out, size) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return 0;
    var canvas = OrvexWeb.canvas(w, 'gl');
    if (w.gdi) w.gdi.style.display = 'none';
    stringToUTF8('#' + canvas.id, out, size);
    return 1;
  },

  // A window region: rectangles (x1, y1, x2, y2 in client co-ordinates,
  // count of them) as the window's shape; count -1: no region.
  shape: function (hwnd, rects, count) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return;
    if (count < 0) {
      w.element.style.clipPath = '';
      return;
    }
    var path = '';
    var base = rects >> 2;
    var ox = parseInt(w.client.style.left, 10) || 0, oy = parseInt(w.client.style.top, 10) || 0;
    for (var i = 0; i < count; ++i) {
      var x1 = HEAP32[base + 4 * i] + ox, y1 = HEAP32[base + 4 * i + 1] + oy;
      var x2 = HEAP32[base + 4 * i + 2] + ox, y2 = HEAP32[base + 4 * i + 3] + oy;
      path += 'M' + x1 + ' ' + y1 + 'H' + x2 + 'V' + y2 + 'H' + x1 + 'Z';
    }
    w.element.style.clipPath = path ? "path('" + path + "')" : 'inset(50%)';
  },

  // GDI content: 0x00RRGGBB pixels, top row first, on the window's 2D canvas.
  pixels: function (hwnd, ptr, width, height) {
    var w = OrvexWeb.windows[hwnd];
    if (!w || width <= 0 || height <= 0) return;
    var canvas = OrvexWeb.canvas(w, 'gdi');
    canvas.style.display = 'block';
    var image = new ImageData(width, height);
    var d = image.data, base = ptr >> 2, n = width * height;
    for (var i = 0; i < n; ++i) {
      var v = HEAPU32[base + i];
      d[4 * i] = (v >>> 16) & 255;
      d[4 * i + 1] = (v >>> 8) & 255;
      d[4 * i + 2] = v & 255;
      d[4 * i + 3] = 255;
    }
    canvas.getContext('2d').putImageData(image, 0, 0);
  },

  // What a window shows as text (a status bar's parts), for screen readers
  // and scripts: its aria-label.
  label: function (hwnd, ptr) {
    var w = OrvexWeb.windows[hwnd];
    if (w) w.element.setAttribute('aria-label', OrvexWeb.text(ptr));
  },

  // Drawing on a window's 2D canvas, for the status bar (web_page.cpp).
  context2d: function (hwnd) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return null;
    var canvas = OrvexWeb.canvas(w, 'gdi');
    canvas.style.display = 'block';
    var g = canvas.getContext('2d');
    g.font = OrvexWeb.font;
    g.textBaseline = 'alphabetic';
    return g;
  },
  font: '13px sans-serif',
  colour: function (rgb) {
    return '#' + (rgb & 0xFFFFFF).toString(16).padStart(6, '0');
  },
  fill: function (hwnd, x, y, width, height, rgb) {
    var g = OrvexWeb.context2d(hwnd);
    if (!g) return;
    g.fillStyle = OrvexWeb.colour(rgb);
    g.fillRect(x, y, width, height);
  },
  line: function (hwnd, x0, y0, x1, y1, rgb) {
    var g = OrvexWeb.context2d(hwnd);
    if (!g) return;
    g.fillStyle = OrvexWeb.colour(rgb);
    // Both ends included, a pixel wide: horizontal and vertical lines only,
    // as the status bar draws them; others by their pixels.
    var steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0));
    if (x0 === x1 || y0 === y1) {
      g.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0) + 1, Math.abs(y1 - y0) + 1);
      return;
    }
    for (var i = 0; i <= steps; ++i)
      g.fillRect(Math.round(x0 + (x1 - x0) * i / steps), Math.round(y0 + (y1 - y0) * i / steps), 1, 1);
  },
  fontMetric: function (hwnd, descent) {
    var g = OrvexWeb.context2d(hwnd);
    if (!g) return 0;
    var m = g.measureText('Hg');
    return Math.ceil(descent ? m.fontBoundingBoxDescent || m.actualBoundingBoxDescent
                             : m.fontBoundingBoxAscent || m.actualBoundingBoxAscent);
  },
  textWidth: function (hwnd, ptr) {
    var g = OrvexWeb.context2d(hwnd);
    return g ? Math.ceil(g.measureText(OrvexWeb.text(ptr)).width) : 0;
  },
  drawText: function (hwnd, x, baseline, ptr, rgb) {
    var g = OrvexWeb.context2d(hwnd);
    if (!g) return;
    g.fillStyle = OrvexWeb.colour(rgb);
    g.fillText(OrvexWeb.text(ptr), x, baseline);
  },

  // The cursor over a window's client area: a CSS cursor name, or an image
  // (0xAARRGGBB pixels, top row first) with its hot spot.
  cursor: function (hwnd, namePtr, argb, width, height, hx, hy) {
    var w = OrvexWeb.windows[hwnd];
    if (!w) return;
    var css = UTF8ToString(namePtr);
    if (argb && width > 0 && height > 0) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var image = new ImageData(width, height), d = image.data, base = argb >> 2;
      for (var i = 0; i < width * height; ++i) {
        var v = HEAPU32[base + i];
        d[4 * i] = (v >>> 16) & 255;
        d[4 * i + 1] = (v >>> 8) & 255;
        d[4 * i + 2] = v & 255;
        d[4 * i + 3] = (v >>> 24) & 255;
      }
      canvas.getContext('2d').putImageData(image, 0, 0);
      css = 'url(' + canvas.toDataURL() + ') ' + hx + ' ' + hy + ', ' + css;
    }
    w.client.style.cursor = css;
  },

  setCapture: function (hwnd) {
    var old = OrvexWeb.windows[OrvexWeb.capture];
    if (old && OrvexWeb.pointerId >= 0 && old.element.hasPointerCapture(OrvexWeb.pointerId))
      old.element.releasePointerCapture(OrvexWeb.pointerId);
    OrvexWeb.capture = hwnd;
    var w = OrvexWeb.windows[hwnd];
    if (w && OrvexWeb.pointerId >= 0) {
      try {
        w.element.setPointerCapture(OrvexWeb.pointerId);
      } catch (e) {
        // The pointer is no longer down: nothing to hold.
      }
    }
  },

  // A pop-up window covering the screen asks for the browser's full screen;
  // refused (no user gesture, a browser that will not), it covers the page.
  fullScreen: function (hwnd) {
    var w = OrvexWeb.windows[hwnd];
    if (!w || w.fullScreen) return;
    w.fullScreen = true;
    var page = document.documentElement;
    if (!page.requestFullscreen) return;
    try {
      page.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    } catch (e) {
      // Refused at once: the window covers the viewport all the same.
    }
  },

  // ---- the message box --------------------------------------------------

  // icon: 0 none, 1 error, 2 question, 3 warning, 4 information. labels:
  // the buttons' labels, '\n' between them, '&' before an access key.
  // cancel: the answer of Escape, or 0 where Escape does nothing.
  messageBox: function (caption, text, icon, labels, ids, focus, cancel) {
    OrvexWeb.start();
    return new Promise(function (resolve) {
      var modal = document.createElement('div');
      modal.className = 'orvex-modal';
      var box = document.createElement('div');
      box.className = 'orvex-box';
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      var head = document.createElement('div');
      head.className = 'orvex-box-caption';
      head.textContent = caption;
      var body = document.createElement('div');
      body.className = 'orvex-box-body';
      if (icon) {
        var symbol = document.createElement('div');
        symbol.className = 'orvex-box-icon';
        symbol.textContent = ['', '\u2715', '?', '!', 'i'][icon];
        symbol.style.background = ['', '#c42b1c', '#0067c0', '#d89e00', '#0067c0'][icon];
        body.appendChild(symbol);
      }
      var message = document.createElement('div');
      message.className = 'orvex-box-text';
      message.textContent = text;
      body.appendChild(message);
      var row = document.createElement('div');
      row.className = 'orvex-box-buttons';
      var buttons = [];
      var keys = [];
      function answer(id) {
        // When the last box was answered, on the page's clock (the
        // benchmark page's start-up figure).
        OrvexWeb.answeredAt = performance.now();
        OrvexWeb.box = null;
        modal.remove();
        resolve(id);
      }
      labels.forEach(function (label, i) {
        var b = document.createElement('button');
        b.dataset.answer = String(ids[i]);
        var at = label.indexOf('&');
        keys.push(at >= 0 && at + 1 < label.length ? label.charAt(at + 1).toLowerCase() : '');
        if (at >= 0 && at + 1 < label.length) {
          b.appendChild(document.createTextNode(label.slice(0, at)));
          var u = document.createElement('u');
          u.textContent = label.charAt(at + 1);
          b.appendChild(u);
          b.appendChild(document.createTextNode(label.slice(at + 2)));
        } else {
          b.textContent = label;
        }
        b.addEventListener('click', function () { answer(ids[i]); });
        buttons.push(b);
        row.appendChild(b);
      });
      box.appendChild(head);
      box.appendChild(body);
      box.appendChild(row);
      modal.appendChild(box);
      document.body.appendChild(modal);
      var current = Math.min(focus, buttons.length - 1);
      buttons[current].focus();
      OrvexWeb.box = function (e) {
        var step = 0;
        e.preventDefault();
        e.stopPropagation();
        if (e.code === 'Enter' || e.code === 'NumpadEnter' || e.code === 'Space') {
          answer(ids[current]);
          return;
        }
        if (e.code === 'Escape') {
          if (cancel) answer(cancel);
          return;
        }
        if (e.code === 'Tab') step = e.shiftKey ? -1 : 1;
        else if (e.code === 'ArrowRight' || e.code === 'ArrowDown') step = 1;
        else if (e.code === 'ArrowLeft' || e.code === 'ArrowUp') step = -1;
        if (step) {
          current = (current + step + buttons.length) % buttons.length;
          buttons[current].focus();
          return;
        }
        if (e.code.indexOf('Key') === 0) {
          var letter = e.code.charAt(3).toLowerCase();
          var i = keys.indexOf(letter);
          if (i >= 0) answer(ids[i]);
        }
      };
    });
  },
};
