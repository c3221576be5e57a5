#!/usr/bin/env bash
# The browser build's benchmark: builds the web preset, serves build/web on
# 127.0.0.1 and runs benchmarks/web/web_benchmark.mjs against the grass
# program's benchmark page in headless Chromium (its time per frame, the time
# to its first frame, its download's size); then, where the default preset's
# build has it, the same frame on the desktop (scene_benchmark), for the
# figures side by side. Options go to web_benchmark.mjs (--pages N,
# --frames N).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tools/bootstrap.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" >/dev/null

. tools/web-server.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-web-benchmark.XXXXXX")
cleanup() {
  stop_web_server
  rm -rf "$work"
}
trap cleanup EXIT
start_web_server "$root/build/web" "$work"

ORVEX_WEB_URL="http://127.0.0.1:$web_port/" ORVEX_WEB_BUILD="$root/build/web" \
  node benchmarks/web/web_benchmark.mjs "$@"

native=build/default/bin/scene_benchmark
if [ -x "$native" ]; then
  echo
  echo "the same frame on the desktop's headless display (scene_benchmark, CPU of the calling thread):"
  (cd build/default/bin && ORVEX_DRIVER=headless ./scene_benchmark --size=800x600 \
     --benchmark_filter='FramePresented|FrameDrawn' --benchmark_repetitions=3 \
     --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark')
else
  echo "(no $native: cmake --preset default && cmake --build --preset default --target scene_benchmark" \
       "gives the desktop's figure beside these)"
fi
