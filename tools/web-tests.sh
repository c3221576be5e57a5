#!/usr/bin/env bash
# The browser tests: builds the web preset, serves build/web on 127.0.0.1
# with Python's http.server, and runs the test scripts of tests/web
# (*.test.mjs, with Node's test runner) against the pages in headless
# Chromium. Their outcome is this script's exit status. Installs what it
# needs through tools/bootstrap.sh web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tools/bootstrap.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"

. tools/web-server.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-web-tests.XXXXXX")
cleanup() {
  stop_web_server
  rm -rf "$work"
}
trap cleanup EXIT

# The pictures the browser's frames are compared with: the grass program on
# the desktop's headless display, by grass-snapshot built for this machine
# in the build's native tree (build/web/native), one picture for each case
# of tests/web/grass.test.mjs: no input, each of the keys 1 to 5, a left and
# a right drag.
cmake --build build/web/native --target grass-snapshot -j"$(nproc)" >/dev/null
snapshot=build/web/native/bin/grass-snapshot
images=build/web/files/grass
mkdir "$work/reference"
"$snapshot" --images "$images" --out "$work/reference/start.png" >/dev/null
for key in 1 2 3 4 5; do
  "$snapshot" --images "$images" --key "$key" --out "$work/reference/key$key.png" >/dev/null
done
"$snapshot" --images "$images" --drag-left 120,-40 --out "$work/reference/drag-left.png" >/dev/null
"$snapshot" --images "$images" --drag-right 60 --out "$work/reference/drag-right.png" >/dev/null

start_web_server "$root/build/web" "$work"
echo "web-tests: serving build/web on http://127.0.0.1:$web_port/"

cd tests/web
ORVEX_WEB_URL="http://127.0.0.1:$web_port/" ORVEX_WEB_BUILD="$root/build/web" ORVEX_WEB_REFERENCE="$work/reference" node --test
