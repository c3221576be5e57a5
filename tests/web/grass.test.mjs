// The grass program in headless Chromium, as a user meets it: the question,
// the window, the frames it draws (compared with what the same program draws
// on the desktop's headless display, tools/web-tests.sh), its keys and
// drags, its end, and a missing image file.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { exitStatus, launchBrowser, openPage } from './browser.mjs';
import { canvasPicture, difference, referencePicture } from './pictures.mjs';
import { box, clickButton, grassPage, messageBox, nextFrames } from './programs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// At most one level in 255 on average, and 3 % of the pixels further apart
// than 8 levels: the same scene, rasterised by another implementation.
function assertSamePicture(t, actual, reference) {
  const d = difference(actual, reference);
  t.diagnostic(`mean difference ${d.mean.toFixed(3)}, ${(100 * d.farShare).toFixed(2)} % of pixels apart by more than 8`);
  assert.ok(d.mean <= 1, `mean difference ${d.mean}`);
  assert.ok(d.farShare <= 0.03, `${(100 * d.farShare).toFixed(2)} % of the pixels differ by more than 8`);
}

test('the question, then No: the titled window, its frame as on the desktop, Escape ends with status 0', async (t) => {
  const page = await openPage(browser, 'bin/grass.html', { width: 1024, height: 768 });
  const question = await messageBox(page);
  assert.deepEqual(question, { caption: 'Video!', text: 'Settare lo schermo intero?  ', buttons: ['Yes', 'No'],
                               focused: 'Yes' });
  await clickButton(page, 'No');
  await page.waitForSelector('canvas.orvex-gl', { timeout: 30000 });
  await nextFrames(page, 3);

  const title = 'Effetto per creare erba sulle superfici - 1/5 selezione';
  assert.equal(await page.$eval('.orvex-title', (e) => e.textContent), title);
  assert.equal(await page.title(), title);
  const canvas = await page.$eval('canvas.orvex-gl', (c) => [c.width, c.height]);
  assert.deepEqual(canvas, [794, 578]);
  const outer = await box(page, '.orvex-window');
  assert.deepEqual([outer.width, outer.height], [800, 600]);

  assertSamePicture(t, await canvasPicture(page, 'canvas.orvex-gl'), referencePicture('start.png'));

  await page.keyboard.press('Escape');
  assert.equal(await exitStatus(page), 0);
  assert.match(await page.$eval('#end', (e) => e.textContent), /exit status 0/);
  await page.close();
});

test('keys 1 to 5 each select their grass texture, as on the desktop', async (t) => {
  const page = await grassPage(browser, 'No');
  // 1 last: its texture is the one the program starts with.
  for (const key of ['2', '3', '4', '5', '1']) {
    await page.keyboard.press(`Digit${key}`);
    await nextFrames(page, 4);
    await t.test(`key ${key}`, async (st) => {
      assertSamePicture(st, await canvasPicture(page, 'canvas.orvex-gl'), referencePicture(`key${key}.png`));
    });
  }
  await page.close();
});

// A drag from the client area's centre, as grass-snapshot makes one.
async function drag(page, button, dx, dy) {
  const canvas = await box(page, 'canvas.orvex-gl');
  const x = canvas.x + Math.floor(canvas.width / 2), y = canvas.y + Math.floor(canvas.height / 2);
  await page.mouse.move(x, y);
  await page.mouse.down({ button });
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up({ button });
  await nextFrames(page, 6);
}

const DRAGS = [
  { name: 'a left drag turns the view', button: 'left', dx: 120, dy: -40, picture: 'drag-left.png' },
  { name: 'a right drag moves the view nearer', button: 'right', dx: 0, dy: 60, picture: 'drag-right.png' },
];
for (const { name, button, dx, dy, picture } of DRAGS) {
  test(`${name}, as on the desktop`, async (t) => {
    const page = await grassPage(browser, 'No');
    await drag(page, button, dx, dy);
    assertSamePicture(t, await canvasPicture(page, 'canvas.orvex-gl'), referencePicture(picture));
    await page.close();
  });
}

test('a drag that leaves the window keeps turning the view until the button is released', async () => {
  const page = await grassPage(browser, 'No');
  const canvas = await box(page, 'canvas.orvex-gl');
  const x = canvas.x + 397, y = canvas.y + 289;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + 120, y - 40);
  await nextFrames(page, 4);
  const inside = await canvasPicture(page, 'canvas.orvex-gl');
  // On past the window's right edge, onto the page around it.
  await page.mouse.move(canvas.x + canvas.width + 100, y - 40);
  await nextFrames(page, 4);
  await page.mouse.up();
  await nextFrames(page, 4);
  const outside = await canvasPicture(page, 'canvas.orvex-gl');
  assert.ok(difference(inside, outside).mean > 1, 'the view did not turn further outside the window');
  await page.close();
});

test('Yes: a full-screen window covering the viewport', async () => {
  const page = await grassPage(browser, 'Yes', 'bin/grass.html', { width: 900, height: 700 });
  const outer = await box(page, '.orvex-window');
  assert.deepEqual(outer, { x: 0, y: 0, width: 900, height: 700 });
  assert.equal(await page.$('.orvex-titlebar'), null);
  // Inside the one-pixel border of the full-screen style, as on the desktop.
  assert.deepEqual(await page.$eval('canvas.orvex-gl', (c) => [c.width, c.height]), [898, 698]);
  await page.close();
});

test('a missing image file is named and the scene still runs', async () => {
  const page = await grassPage(browser, 'No', 'bin/grass_without_wall.html');
  const errors = await page.$eval('#errors', (e) => e.textContent);
  assert.match(errors, /^grass: image file "wall\.bmp" not found in \/$/m);
  assert.ok(await page.$eval('#errors', (e) => e.getBoundingClientRect().height > 0), 'the message is not shown');
  await nextFrames(page, 3);
  await page.keyboard.press('Escape');
  assert.equal(await exitStatus(page), 0);
  await page.close();
});

// The question answered from the keyboard, as on the desktop: the access
// keys Y and N, Enter on the focused button, Tab and the arrows moving the
// focus; Escape answers nothing in a Yes/No box.
const KEYBOARD_ANSWERS = [
  { keys: ['KeyN'], windowed: true },
  { keys: ['Escape', 'Tab', 'Enter'], windowed: true },
  { keys: ['ArrowRight', 'ArrowLeft', 'Enter'], windowed: false },
  { keys: ['ArrowDown', 'KeyY'], windowed: false },
];
for (const { keys, windowed } of KEYBOARD_ANSWERS) {
  test(`the question answered with ${keys.join(', ')}: ${windowed ? 'a window' : 'full screen'}`, async () => {
    const page = await openPage(browser, 'bin/grass.html');
    await messageBox(page);
    for (const key of keys) {
      await page.keyboard.press(key);
      if (key === 'Escape') {
        await nextAnimationFrames(page, 10);
        assert.ok(await page.$('.orvex-box'), 'Escape answered the Yes/No question');
      }
    }
    await page.waitForSelector('canvas.orvex-gl', { timeout: 30000 });
    assert.equal(await page.$('.orvex-box'), null);
    assert.equal(await page.$('.orvex-titlebar') !== null, windowed);
    await page.close();
  });
}

function nextAnimationFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}
