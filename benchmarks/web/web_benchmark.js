// The benchmark page's figures (orvex_add_web_benchmark_page): shown over
// the program's page, and in the body's data-benchmark (JSON) for
// benchmarks/web/web_benchmark.mjs. Twice a second:
//
//   frames      frames presented and measured (the first is not: it has no
//               loop body before it)
//   median, mean, p90, min
//               the program's milliseconds per frame from the start of the
//               frame loop's body (the return of the previous SwapBuffers) to
//               SwapBuffers, without the wait for the browser's next frame
//               (Module.orvexFrames, kept by the WebGL context backend)
//   firstFrame  page load (navigation start) to the first presented frame
//   answered    page load to the answer of the last message box before it
(function () {
  'use strict';
  const panel = document.createElement('pre');
  panel.id = 'benchmark';
  panel.style.cssText = 'position: fixed; right: 0; top: 0; margin: 0; padding: 6px 10px; z-index: 2000;' +
    'background: rgba(255, 255, 225, 0.92); color: #000; font: 12px monospace;';
  function percentile(sorted, p) {
    return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  }
  function update() {
    const frames = (window.Module && window.Module.orvexFrames) || [];
    const figures = { frames: frames.length };
    if (frames.length) {
      const sorted = frames.slice().sort((a, b) => a - b);
      figures.median = percentile(sorted, 0.5);
      figures.p90 = percentile(sorted, 0.9);
      figures.min = sorted[0];
      figures.mean = frames.reduce((s, v) => s + v, 0) / frames.length;
    }
    if (window.Module && window.Module.orvexFirstPresent !== undefined) {
      figures.firstFrame = window.Module.orvexFirstPresent;
    }
    if (window.OrvexWeb && window.OrvexWeb.answeredAt !== undefined) figures.answered = window.OrvexWeb.answeredAt;
    document.body.dataset.benchmark = JSON.stringify(figures);
    const ms = (v) => (v === undefined ? '-' : v.toFixed(2) + ' ms');
    panel.textContent =
      'frames measured  ' + figures.frames + '\n' +
      'frame (program)  median ' + ms(figures.median) + ', mean ' + ms(figures.mean) + ', 90 % ' + ms(figures.p90) +
      '\n' +
      'first frame      ' + ms(figures.firstFrame) + ' after page load' +
      (figures.answered !== undefined ? ' (question answered at ' + ms(figures.answered) + ')' : '');
  }
  window.addEventListener('DOMContentLoaded', () => {
    document.body.appendChild(panel);
    update();
    setInterval(update, 500);
  });
})();
