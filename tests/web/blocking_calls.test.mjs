// The browser's blocking calls (blocking_calls.cpp) in headless Chromium: the
// program waits for the answer to its question and sleeps in each present
// until the next animation frame, while the page stays alive around it.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as delay } from 'node:timers/promises';

import { buildDir, exitStatus, launchBrowser, openPage, outputLines } from './browser.mjs';
import { readPng } from './png.mjs';

const IMAGE_FILES = ['grassb00.tga', 'grassb01.tga', 'grassb02.tga', 'grassc00.tga', 'grassc01.tga', 'Floor04.bmp',
                     'wall.bmp'];
const CLEAR_COLOUR = [51, 102, 153];  // glClearColor(0.2, 0.4, 0.6)

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('WebGL 1 clears to a colour that reads back', async (t) => {
  const page = await browser.newPage();
  const result = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 8;
    canvas.height = 8;
    const gl = canvas.getContext('webgl', { alpha: false });
    if (!gl) return null;
    gl.clearColor(0.2, 0.4, 0.6, 1.0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    const pixel = new Uint8Array(4);
    gl.readPixels(4, 4, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return {
      pixel: [...pixel],
      version: gl.getParameter(gl.VERSION),
      renderer: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER),
    };
  });
  assert.ok(result, 'no WebGL 1 context');
  t.diagnostic(`${result.version}; ${result.renderer}`);
  assert.deepEqual(result.pixel, [...CLEAR_COLOUR, 255]);
  await page.close();
});

// Opens the page and waits for its question, checking what came before it.
async function pageAtQuestion() {
  const page = await openPage(browser, 'bin/blocking_calls.html');
  await page.waitForSelector('#question button[data-answer="yes"]', { timeout: 30000 });
  const lines = await outputLines(page);
  // The data package put the image files into the working directory.
  const files = IMAGE_FILES.map((name) => `file ${name} ${statSync(path.join(buildDir, 'files/grass', name)).size}`);
  assert.deepEqual(lines, [...files, 'question: Keep drawing?']);
  return page;
}

test('the program waits for the answer to its question; No ends it', async () => {
  const page = await pageAtQuestion();
  // Animation frames pass, the program goes no further.
  await delay(500);
  assert.equal((await outputLines(page)).at(-1), 'question: Keep drawing?');
  assert.equal(await page.$('#frame'), null);

  await page.click('#question button[data-answer="no"]');
  assert.equal(await exitStatus(page), 3);
  assert.equal((await outputLines(page)).at(-1), 'answer: no');
  assert.equal(await page.$('#question'), null);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// How the frame loop ends: main returns after Escape, exit() inside the loop
// after Q.
const ENDINGS = [
  { key: 'Escape', status: 0, last: 'caught after a present: thrown after the program slept in a present' },
  { key: 'q', status: 4, last: 'exit from the frame loop' },
];

for (const ending of ENDINGS) {
  test(`Yes: frames are presented, one an animation frame, until ${ending.key}`, async () => {
    const page = await pageAtQuestion();
    await page.click('#question button[data-answer="yes"]');
    await page.waitForFunction(() => Number(document.body.dataset.frames) >= 10, { timeout: 30000 });

    assert.ok((await outputLines(page)).includes(`read back: ${CLEAR_COLOUR.join(' ')} 255`));
    // What the page shows: the cleared frame, opaque.
    const shot = readPng(await (await page.$('#frame')).screenshot({ type: 'png' }));
    assert.deepEqual(shot.pixel(shot.width >> 1, shot.height >> 1), [...CLEAR_COLOUR, 255]);

    // The loop goes on until the page's key event reaches it between two frames.
    const before = Number(await page.evaluate(() => document.body.dataset.frames));
    await page.keyboard.press(ending.key);
    assert.equal(await exitStatus(page), ending.status);
    const lines = await outputLines(page);
    const frames = Number(lines.find((line) => line.startsWith('frames: '))?.slice('frames: '.length));
    assert.ok(frames >= before, `frames: ${frames}, before the key: ${before}`);
    assert.equal(lines.at(-1), ending.last);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}
