// The image-buttons example in headless Chromium: its buttons, child windows
// cut to their regions over the OpenGL window, show their pictures as the
// pointer hovers and presses them, and a click reaches the program, whose
// status bar says so.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { buildDir, launchBrowser, openPage } from './browser.mjs';
import { canvasPicture, readBmp } from './pictures.mjs';
import { box, nextFrames } from './programs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const picture = (name) => readBmp(readFileSync(path.join(buildDir, 'files/buttons', name)));

// The page with the example's window, its buttons in the order it makes
// them (play, star, stop).
async function buttonsPage() {
  const page = await openPage(browser, 'bin/buttons.html');
  await page.waitForFunction(() => document.querySelectorAll('.orvex-child canvas.orvex-gdi').length >= 4,
                             { timeout: 30000 });
  await nextFrames(page, 3);
  const ids = await page.$$eval('.orvex-child', (children) =>
    children.filter((c) => !c.hasAttribute('aria-label')).map((c) => c.dataset.orvexWindow));
  assert.equal(ids.length, 3, 'three buttons');
  return { page, buttons: ids.map((id) => `.orvex-child[data-orvex-window="${id}"]`) };
}

const statusText = (page) =>
  page.$eval('.orvex-child[aria-label]', (bar) => bar.getAttribute('aria-label'));

async function buttonPicture(page, button) {
  return canvasPicture(page, `${button} canvas.orvex-gdi`);
}

// The button shows the picture where it is not cut away: everywhere but the
// pixels of the picture's key colour, that of its top-left corner.
function assertPicture(actual, expected) {
  assert.deepEqual([actual.width, actual.height], [expected.width, expected.height]);
  const key = expected.pixel(0, 0).join();
  let shown = 0;
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      if (expected.pixel(x, y).join() === key) continue;
      ++shown;
      assert.deepEqual(actual.pixel(x, y).slice(0, 3), expected.pixel(x, y).slice(0, 3),
                       `the button shows another picture (at ${x}, ${y})`);
    }
  }
  assert.ok(shown > 0);
}

async function centreOf(page, button) {
  const b = await box(page, button);
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

test('the buttons show their pictures; hovering shows the hover picture; the status bar under the window', async () => {
  const { page, buttons } = await buttonsPage();
  assertPicture(await buttonPicture(page, buttons[0]), picture('playN.BMP'));
  assert.equal(await statusText(page), 'Click a button');
  // The status bar lies along the bottom of the window's client area, over
  // the bottom of the OpenGL canvas.
  const client = await box(page, '.orvex-window:not(.orvex-child) > .orvex-client');
  const bar = await box(page, '.orvex-child[aria-label]');
  assert.equal(bar.y + bar.height, client.y + client.height);
  assert.equal(bar.width, client.width);
  // The buttons are cut to their shapes (window regions).
  assert.match(await page.$eval(buttons[0], (b) => b.style.clipPath), /^path\(/);

  const play = await centreOf(page, buttons[0]);
  await page.mouse.move(play.x, play.y);
  await nextFrames(page, 4);
  assertPicture(await buttonPicture(page, buttons[0]), picture('playH.BMP'));
  await page.mouse.move(play.x, play.y + 200);
  await nextFrames(page, 4);
  assertPicture(await buttonPicture(page, buttons[0]), picture('playN.BMP'));
  await page.close();
});

test('a click reaches the program: its status bar says which button', async () => {
  const { page, buttons } = await buttonsPage();
  const star = await centreOf(page, buttons[1]);
  await page.mouse.move(star.x, star.y);
  await page.mouse.down();
  await nextFrames(page, 4);
  assertPicture(await buttonPicture(page, buttons[1]), picture('starP.BMP'));
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector('.orvex-child[aria-label]').getAttribute('aria-label')
                                     === 'Clicked: Star', { timeout: 10000 });
  await page.close();
});

test('a press dragged off its button clicks nothing', async () => {
  const { page, buttons } = await buttonsPage();
  const stop = await centreOf(page, buttons[2]);
  await page.mouse.move(stop.x, stop.y);
  await page.mouse.down();
  await nextFrames(page, 2);
  await page.mouse.move(stop.x, stop.y + 120);
  await nextFrames(page, 2);
  await page.mouse.up();
  await nextFrames(page, 6);
  assert.equal(await statusText(page), 'Click a button');
  assertPicture(await buttonPicture(page, buttons[2]), picture('stopN.BMP'));
  await page.close();
});
