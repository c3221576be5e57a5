// Headless Chromium for the browser tests, and the pages of the build.
//
//   ORVEX_WEB_URL       where the build directory is served (tools/web-tests.sh sets it)
//   ORVEX_WEB_BUILD     the build directory itself (default: build/web of this tree)
//   ORVEX_CHROMIUM      the browser binary (default: that of Debian's chromium package)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = process.env.ORVEX_WEB_BUILD || path.join(root, 'build/web');

// The binary itself: /usr/bin/chromium is a launcher script that wraps it.
export const chromiumBinary = process.env.ORVEX_CHROMIUM || '/usr/lib/chromium/chromium';

export function pageUrl(page) {
  const base = process.env.ORVEX_WEB_URL;
  if (!base) throw new Error('ORVEX_WEB_URL is not set: tools/web-tests.sh serves the build and sets it');
  return new URL(page, base.endsWith('/') ? base : `${base}/`).href;
}

// WebGL from SwiftShader, the CPU renderer Chromium carries, as no GPU is
// assumed; nothing that reaches for the network unasked; a profile of its own.
export async function launchBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'orvex-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromiumBinary,
      headless: true,
      userDataDir: profile,
      args: [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--no-sandbox',  // as root, Chromium starts only without its sandbox
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-domain-reliability',
        '--no-first-run',
        '--no-default-browser-check',
      ],
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// A new page of the browser, with what goes wrong in it collected in
// page.problems: uncaught errors and failed requests.
export async function openPage(browser, name, { width = 1024, height = 768 } = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => page.problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) page.problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.setViewport({ width, height });
  await page.goto(pageUrl(name), { waitUntil: 'load' });
  return page;
}

// What the program wrote to standard output and error, one line each.
export async function outputLines(page) {
  const text = await page.$eval('#output', (element) => element.textContent);
  return text.split('\n').filter((line) => line !== '');
}

// The program's exit status once it ended (waits up to `timeout` ms).
export async function exitStatus(page, timeout = 30000) {
  await page.waitForFunction(
    () => document.body.dataset.exitStatus !== undefined || document.body.dataset.failure !== undefined,
    { timeout });
  const { status, failure } = await page.evaluate(() => ({
    status: document.body.dataset.exitStatus,
    failure: document.body.dataset.failure,
  }));
  if (failure !== undefined) throw new Error(`the program stopped: ${failure}`);
  return Number(status);
}
