// Driving the programs' pages as a user would: their message boxes, their
// windows, and waiting for the frames that follow input.
import { openPage } from './browser.mjs';

// The open message box: its caption, text and buttons' labels.
export async function messageBox(page, timeout = 30000) {
  await page.waitForSelector('.orvex-box button', { timeout });
  return page.$eval('.orvex-box', (box) => ({
    caption: box.querySelector('.orvex-box-caption').textContent,
    text: box.querySelector('.orvex-box-text').textContent,
    buttons: [...box.querySelectorAll('button')].map((b) => b.textContent),
    focused: document.activeElement ? document.activeElement.textContent : '',
  }));
}

export async function clickButton(page, label) {
  const buttons = await page.$$('.orvex-box button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent)) === label) {
      await button.click();
      return;
    }
  }
  throw new Error(`the message box has no button ${label}`);
}

// How many frames the program has presented.
export function framesPresented(page) {
  return page.evaluate(() => (window.Module.orvexFrames ? window.Module.orvexFrames.length : 0));
}

// Waits until `count` more frames than now have been presented.
export async function nextFrames(page, count, timeout = 60000) {
  const start = await framesPresented(page);
  await page.waitForFunction((n) => window.Module.orvexFrames && window.Module.orvexFrames.length >= n,
                             { timeout, polling: 50 }, start + count);
}

// The grass page with its question answered, once it has drawn a few frames.
export async function grassPage(browser, answer, name = 'bin/grass.html', viewport = { width: 1024, height: 768 }) {
  const page = await openPage(browser, name, viewport);
  await messageBox(page);
  await clickButton(page, answer);
  await page.waitForSelector('canvas.orvex-gl', { timeout: 30000 });
  await nextFrames(page, 3);
  return page;
}

// The rectangle of an element of the page.
export function box(page, selector) {
  return page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}
