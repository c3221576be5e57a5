// The web driver's keys, mouse buttons, wheel and cursors as a program gets
// them: input_messages.cpp writes each key, button and wheel message of its
// two windows to standard error, which the page shows in #errors, one
// "WINDOW MESSAGE WPARAM LPARAM" a line.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, openPage } from './browser.mjs';
import { nextFrames } from './programs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const hex = (value) => (value >>> 0).toString(16).padStart(8, '0');
const message = (window, name, wParam, lParam) => `${window} ${name} ${hex(wParam)} ${hex(lParam)}`;
const point = (x, y) => ((y & 0xffff) << 16) | (x & 0xffff);

const MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10;
const VK_SHIFT = 0x10, VK_CONTROL = 0x11;
const REPEAT = 0x40000000;  // lParam bit 30: the key was down before
const UP = 0xc0000000;      // lParam bits 30 and 31 of a release
const keyA = (name, flags = 0) => message('first', name, 0x41, 0x001e0001 | flags);
const shift = (name, flags = 0) => message('first', name, VK_SHIFT, 0x002a0001 | flags);
const ctrl = (name, flags = 0) => message('first', name, VK_CONTROL, 0x001d0001 | flags);

// The page with both windows shown and the first frame presented, and
// where their client areas are: `at(i, x, y)` is the page's point of the
// client point (x, y) of window i, `screen(i, x, y)` the same point on the
// screen (the page's #screen).
async function inputPage() {
  const page = await openPage(browser, 'bin/input_messages.html');
  await page.waitForSelector('canvas.orvex-gl', { timeout: 30000 });
  await nextFrames(page, 2);
  const { clients, origin } = await page.evaluate(() => {
    const s = document.getElementById('screen').getBoundingClientRect();
    const clients = [...document.querySelectorAll('.orvex-client')].map((c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    return { clients, origin: { x: s.left, y: s.top } };
  });
  assert.equal(clients.length, 2);
  page.at = (i, x, y) => ({ x: clients[i].x + x, y: clients[i].y + y });
  page.screen = (i, x, y) => ({ x: clients[i].x + x - origin.x, y: clients[i].y + y - origin.y });
  return page;
}

async function lines(page) {
  const text = await page.$eval('#errors', (e) => e.textContent);
  return text.split('\n').filter((line) => line !== '');
}

// The messages that `act` brings: waits until there are `count` of them,
// then a few frames more, so that one too many shows too.
async function messagesOf(page, count, act) {
  const start = (await lines(page)).length;
  await act();
  try {
    await page.waitForFunction(
      (n) => document.getElementById('errors').textContent.split('\n').filter((l) => l !== '').length >= n,
      { timeout: 10000, polling: 20 }, start + count);
  } catch (error) {
    throw new Error(`${count} messages awaited, these came: ${JSON.stringify((await lines(page)).slice(start))}`,
                    { cause: error });
  }
  await nextFrames(page, 3);
  return (await lines(page)).slice(start);
}

test('a key pressed and released: its key-down and key-up, with scan code and extended flag', async () => {
  const page = await inputPage();
  const cases = [
    { code: 'KeyA', vk: 0x41, lParam: 0x001e0001 },
    { code: 'ArrowLeft', vk: 0x25, lParam: 0x014b0001 },   // extended
    { code: 'ShiftRight', vk: VK_SHIFT, lParam: 0x00360001 },  // either Shift is VK_SHIFT
  ];
  for (const { code, vk, lParam } of cases) {
    const got = await messagesOf(page, 2, () => page.keyboard.press(code));
    assert.deepEqual(got, [message('first', 'WM_KEYDOWN', vk, lParam), message('first', 'WM_KEYUP', vk, lParam | UP)],
                     code);
  }
  await page.close();
});

test('a held key repeats as key-downs with bit 30 set, and no key-up until it is released', async () => {
  const page = await inputPage();
  const got = await messagesOf(page, 4, async () => {
    for (let i = 0; i < 3; ++i) await page.keyboard.down('KeyA');  // the second and third are repeats
    await page.keyboard.up('KeyA');
  });
  assert.deepEqual(got, [keyA('WM_KEYDOWN'), keyA('WM_KEYDOWN', REPEAT), keyA('WM_KEYDOWN', REPEAT),
                         keyA('WM_KEYUP', UP)]);
  await page.close();
});

test('a key released while Ctrl is held is released in the program; a Ctrl combination stays the browser\'s',
     async () => {
  const page = await inputPage();
  const got = await messagesOf(page, 4, async () => {
    await page.keyboard.down('KeyA');
    await page.keyboard.down('ControlLeft');
    await page.keyboard.press('KeyD');  // the browser's
    await page.keyboard.up('KeyA');
    await page.keyboard.up('ControlLeft');
  });
  assert.deepEqual(got, [keyA('WM_KEYDOWN'), ctrl('WM_KEYDOWN'), keyA('WM_KEYUP', UP), ctrl('WM_KEYUP', UP)]);
  await page.close();
});

test('when the page loses the focus the program gets the held keys\' key-ups; back, a held key is pressed anew',
     async () => {
  const page = await inputPage();
  const other = await browser.newPage();  // which takes the focus
  const focused = (yes) => page.waitForFunction((y) => document.hasFocus() === y, { polling: 50 }, yes);
  await page.bringToFront();
  await focused(true);
  // Another tab in front: the page is hidden, the program sleeps until it
  // is back, and then gets first what happened meanwhile.
  const got = await messagesOf(page, 7, async () => {
    await page.keyboard.down('KeyA');
    await page.keyboard.down('ShiftLeft');
    await other.bringToFront();
    await focused(false);
    await page.bringToFront();
    await focused(true);
    // The browser's repeats of A, held all along, and the releases.
    await page.keyboard.down('KeyA');
    await page.keyboard.up('KeyA');
    await page.keyboard.up('ShiftLeft');
  });
  assert.deepEqual(got, [keyA('WM_KEYDOWN'), shift('WM_KEYDOWN'), shift('WM_KEYUP', UP), keyA('WM_KEYUP', UP),
                         keyA('WM_KEYDOWN'), keyA('WM_KEYUP', UP), shift('WM_KEYUP', UP)]);
  await other.close();
  await page.close();
});

test('mouse buttons: a press and a release at a client point, the buttons and Shift in wParam', async () => {
  const page = await inputPage();
  const at = page.at(0, 50, 40), lParam = point(50, 40);
  const cases = [
    { button: 'left', down: 'WM_LBUTTONDOWN', up: 'WM_LBUTTONUP', keys: MK_LBUTTON },
    { button: 'middle', down: 'WM_MBUTTONDOWN', up: 'WM_MBUTTONUP', keys: MK_MBUTTON },
    { button: 'right', down: 'WM_RBUTTONDOWN', up: 'WM_RBUTTONUP', keys: MK_RBUTTON },
  ];
  await page.mouse.move(at.x, at.y);
  for (const { button, down, up, keys } of cases) {
    const got = await messagesOf(page, 2, async () => {
      await page.mouse.down({ button });
      await page.mouse.up({ button });
    });
    assert.deepEqual(got, [message('first', down, keys, lParam), message('first', up, 0, lParam)], button);
  }
  const shifted = await messagesOf(page, 4, async () => {
    await page.keyboard.down('ShiftLeft');
    await page.mouse.down({ button: 'left' });
    await page.mouse.up({ button: 'left' });
    await page.keyboard.up('ShiftLeft');
  });
  assert.deepEqual(shifted, [shift('WM_KEYDOWN'), message('first', 'WM_LBUTTONDOWN', MK_LBUTTON | MK_SHIFT, lParam),
                             message('first', 'WM_LBUTTONUP', MK_SHIFT, lParam), shift('WM_KEYUP', UP)]);
  await page.close();
});

test('two buttons held together: each press and each release reaches the program', async () => {
  const page = await inputPage();
  const at = page.at(0, 60, 30), lParam = point(60, 30);
  await page.mouse.move(at.x, at.y);
  const got = await messagesOf(page, 4, async () => {
    await page.mouse.down({ button: 'left' });
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'left' });
    await page.mouse.up({ button: 'right' });
  });
  assert.deepEqual(got, [message('first', 'WM_LBUTTONDOWN', MK_LBUTTON, lParam),
                         message('first', 'WM_RBUTTONDOWN', MK_LBUTTON | MK_RBUTTON, lParam),
                         message('first', 'WM_LBUTTONUP', MK_RBUTTON, lParam),
                         message('first', 'WM_RBUTTONUP', 0, lParam)]);
  await page.close();
});

test('buttons whose pointer the browser takes away (pointercancel) are released in the program', async () => {
  const page = await inputPage();
  const at = page.at(0, 40, 20), lParam = point(40, 20);
  await page.mouse.move(at.x, at.y);
  const got = await messagesOf(page, 4, async () => {
    await page.mouse.down({ button: 'left' });
    await page.mouse.down({ button: 'right' });
    // What a browser sends when it takes a touch over for scrolling: a
    // cancel of the pointer, and no release.
    await page.evaluate(() => {
      const pointerId = OrvexWeb.pointerId;
      document.querySelector('.orvex-client canvas').dispatchEvent(
        new PointerEvent('pointercancel', { pointerId, bubbles: true }));
    });
  });
  assert.deepEqual(got, [message('first', 'WM_LBUTTONDOWN', MK_LBUTTON, lParam),
                         message('first', 'WM_RBUTTONDOWN', MK_LBUTTON | MK_RBUTTON, lParam),
                         message('first', 'WM_LBUTTONUP', MK_RBUTTON, lParam),
                         message('first', 'WM_RBUTTONUP', 0, lParam)]);
  await page.close();
});

test('the wheel: WM_MOUSEWHEEL with a notch\'s delta, the keys held and the point on the screen', async () => {
  const page = await inputPage();
  const at = page.at(0, 70, 50), s = page.screen(0, 70, 50), lParam = point(s.x, s.y);
  await page.mouse.move(at.x, at.y);
  const wheel = (delta, keys) => message('first', 'WM_MOUSEWHEEL', ((delta & 0xffff) << 16) | keys, lParam);
  const cases = [
    { name: 'away from the user', deltaY: -100, expected: [wheel(120, 0)] },
    { name: 'towards the user', deltaY: 100, expected: [wheel(-120, 0)] },
    { name: 'with Ctrl', deltaY: 100, key: 'ControlLeft',
      expected: [ctrl('WM_KEYDOWN'), wheel(-120, MK_CONTROL), ctrl('WM_KEYUP', UP)] },
  ];
  for (const { name, deltaY, key, expected } of cases) {
    const got = await messagesOf(page, expected.length, async () => {
      if (key) await page.keyboard.down(key);
      await page.mouse.wheel({ deltaY });
      if (key) await page.keyboard.up(key);
    });
    assert.deepEqual(got, expected, name);
  }
  await page.close();
});

test('the wheel and the keys go to the foreground window, wherever the pointer is; a click brings its window there',
     async () => {
  const page = await inputPage();
  const overSecond = page.at(1, 30, 30), s2 = page.screen(1, 30, 30);
  const overFirst = page.at(0, 30, 30), s1 = page.screen(0, 30, 30);
  await page.mouse.move(overSecond.x, overSecond.y);
  assert.deepEqual(await messagesOf(page, 1, () => page.mouse.wheel({ deltaY: -100 })),
                   [message('first', 'WM_MOUSEWHEEL', 120 << 16, point(s2.x, s2.y))]);
  assert.deepEqual(await messagesOf(page, 2, () => page.mouse.click(overSecond.x, overSecond.y)),
                   [message('second', 'WM_LBUTTONDOWN', MK_LBUTTON, point(30, 30)),
                    message('second', 'WM_LBUTTONUP', 0, point(30, 30))]);
  await page.mouse.move(overFirst.x, overFirst.y);
  assert.deepEqual(await messagesOf(page, 1, () => page.mouse.wheel({ deltaY: -100 })),
                   [message('second', 'WM_MOUSEWHEEL', 120 << 16, point(s1.x, s1.y))]);
  assert.deepEqual(await messagesOf(page, 2, () => page.keyboard.press('KeyA')),
                   [message('second', 'WM_KEYDOWN', 0x41, 0x001e0001),
                    message('second', 'WM_KEYUP', 0x41, 0x001e0001 | UP)]);
  await page.close();
});

test('over its client area a window shows the cursor of its class: a system cursor, a cursor file', async () => {
  const page = await inputPage();
  // The cursor over a point of the page, as the element there has it.
  const cursorAt = (p) => page.evaluate((x, y) => getComputedStyle(document.elementFromPoint(x, y)).cursor, p.x, p.y);
  assert.equal(await cursorAt(page.at(0, 100, 100)), 'crosshair');  // IDC_CROSS
  // dot.cur: 2 by 2, hot spot (1, 0); black, white; transparent, white.
  const css = await cursorAt(page.at(1, 100, 100));
  const parts = /^url\("(data:image\/png;base64,[^"]+)"\) 1 0, default$/.exec(css);
  assert.ok(parts, css);
  const pixels = await page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, rgba: [...g.getImageData(0, 0, 2, 2).data] };
  }, parts[1]);
  assert.deepEqual(pixels, { width: 2, height: 2,
                             rgba: [0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255] });
  // The title bar keeps the arrow.
  const bar = await page.$eval('.orvex-titlebar', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + 10, y: r.top + r.height / 2 };
  });
  assert.equal(await cursorAt(bar), 'default');
  await page.close();
});
