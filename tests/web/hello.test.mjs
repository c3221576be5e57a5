// The starter program in headless Chromium: its sphere, and the S key that
// switches to the box and back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { exitStatus, launchBrowser, openPage } from './browser.mjs';
import { canvasPicture, difference } from './pictures.mjs';
import { nextFrames } from './programs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The drawn shape against the clear colour (that of the top-left corner):
// its bounding box and how much of that box it fills.
function shape(picture) {
  const background = picture.pixel(0, 0).slice(0, 3);
  let left = picture.width, right = -1, top = picture.height, bottom = -1, count = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const p = picture.pixel(x, y);
      if (Math.max(...[0, 1, 2].map((c) => Math.abs(p[c] - background[c]))) <= 8) continue;
      ++count;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  const width = right - left + 1, height = bottom - top + 1;
  return { width, height, fill: count / (width * height) };
}

test('a sphere; S switches to the box and back; Escape ends the program', async () => {
  const page = await openPage(browser, 'bin/hello.html');
  await page.waitForSelector('canvas.orvex-gl', { timeout: 30000 });
  await nextFrames(page, 3);
  assert.equal(await page.title(), 'Hello, Orvex');
  const sphere = await canvasPicture(page, 'canvas.orvex-gl');
  const round = shape(sphere);
  // A disc fills pi/4 of its square bounding box.
  assert.ok(Math.abs(round.width - round.height) <= 2, `the sphere is ${round.width}x${round.height}`);
  assert.ok(Math.abs(round.fill - Math.PI / 4) < 0.02, `the sphere fills ${round.fill} of its box`);

  await page.keyboard.press('KeyS');
  await nextFrames(page, 4);
  const boxPicture = await canvasPicture(page, 'canvas.orvex-gl');
  assert.ok(difference(sphere, boxPicture).mean > 5, 'S drew no other shape');
  assert.ok(Math.abs(shape(boxPicture).fill - Math.PI / 4) > 0.03, 'S drew a round shape again');

  await page.keyboard.press('KeyS');
  await nextFrames(page, 4);
  assert.equal(difference(sphere, await canvasPicture(page, 'canvas.orvex-gl'), 0).farShare, 0);

  await page.keyboard.press('Escape');
  assert.equal(await exitStatus(page), 0);
  await page.close();
});
