// The grass program in headless Chromium (tools/web-benchmark.sh serves the
// build): its figures from the benchmark page, bin/grass_benchmark.html
// (web_benchmark.js), over several fresh pages, and the size of what a
// browser downloads for it, as it is and compressed.
//
//   node web_benchmark.mjs [--pages N] [--frames N]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { buildDir, launchBrowser, openPage } from '../../tests/web/browser.mjs';
import { clickButton, messageBox } from '../../tests/web/programs.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? Number(process.argv[at + 1]) : fallback;
}
const pages = option('--pages', 3);
const frames = option('--frames', 100);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launchBrowser();
const runs = [];
try {
  for (let i = 0; i < pages; ++i) {
    const page = await openPage(browser, 'bin/grass_benchmark.html', { width: 1024, height: 768 });
    await messageBox(page);
    await clickButton(page, 'No');
    await page.waitForFunction((n) => window.Module.orvexFrames && window.Module.orvexFrames.length >= n,
                               { timeout: 600000, polling: 100 }, frames);
    const all = await page.evaluate(() => ({
      frames: window.Module.orvexFrames.slice(),
      firstFrame: window.Module.orvexFirstPresent,
      answered: window.OrvexWeb.answeredAt,
      canvas: [document.querySelector('canvas.orvex-gl').width, document.querySelector('canvas.orvex-gl').height],
    }));
    // The frames after the first few, which build the shaders and send the textures.
    const steady = all.frames.slice(5);
    runs.push({ median: median(steady), mean: steady.reduce((s, v) => s + v, 0) / steady.length,
                count: steady.length, firstFrame: all.firstFrame, answered: all.answered, canvas: all.canvas });
    await page.close();
  }
} finally {
  await browser.close();
}

console.log(`grass frame in the browser (${runs[0].canvas.join('x')} canvas), the program's own milliseconds from`);
console.log('the start of the loop body to SwapBuffers, frames 6 on; page load to the first presented frame:');
console.log('page  frames  median    mean      first frame  answered  answer to first frame');
runs.forEach((r, i) => {
  console.log(`${String(i + 1).padEnd(6)}${String(r.count).padEnd(8)}${r.median.toFixed(2).padEnd(10)}` +
              `${r.mean.toFixed(2).padEnd(10)}${r.firstFrame.toFixed(0).padEnd(13)}${r.answered.toFixed(0).padEnd(10)}` +
              `${(r.firstFrame - r.answered).toFixed(0)}`);
});

console.log('\ndownload of grass.html (bytes): as served, gzip -9, brotli 11');
let total = [0, 0, 0];
for (const name of ['grass.html', 'grass.js', 'grass.wasm', 'grass.data']) {
  const data = readFileSync(path.join(buildDir, 'bin', name));
  const sizes = [data.length, gzipSync(data, { level: 9 }).length,
                 brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
  total = total.map((t, i) => t + sizes[i]);
  console.log(`${name.padEnd(12)}${sizes.map((s) => String(s).padStart(10)).join('')}`);
}
console.log(`${'total'.padEnd(12)}${total.map((s) => String(s).padStart(10)).join('')}`);
