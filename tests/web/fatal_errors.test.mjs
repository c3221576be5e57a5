// Fatal errors in the page (fatal_errors.cpp, after a first frame): their
// messages are shown, and the end with its status.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { exitStatus, launchBrowser, openPage } from './browser.mjs';
import { clickButton, messageBox } from './programs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const shown = (page, selector) =>
  page.$eval(selector, (e) => ({ text: e.textContent, visible: e.getBoundingClientRect().height > 0 }));

test('a fatal range error: its line in the page, the end with status 201', async () => {
  const page = await openPage(browser, 'bin/range_error.html');
  assert.equal(await exitStatus(page), 201);
  const errors = await shown(page, '#errors');
  assert.ok(errors.visible);
  assert.match(errors.text, /^orvex: fatal range error: TEXTUREID2 slot: 9999 is outside 0..500$/m);
  const end = await shown(page, '#end');
  assert.ok(end.visible);
  assert.equal(end.text, 'The program ended with exit status 201.');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('THROWERROR: its message box, in Windows-1252 as the program wrote it, then the end', async () => {
  const page = await openPage(browser, 'bin/throw_error.html');
  assert.deepEqual(await messageBox(page), { caption: 'Error', text: 'Qualcosa non è andato', buttons: ['OK'],
                                             focused: 'OK' });
  await clickButton(page, 'OK');
  assert.equal(await exitStatus(page), 0);
  assert.equal((await shown(page, '#end')).text, 'The program ended with exit status 0.');
  await page.close();
});
