#!/usr/bin/env bash
# Builds the programs for a web browser (the web preset), serves build/web on
# 127.0.0.1 with Python's http.server and prints the addresses of its pages;
# Ctrl+C stops the server.
#
#   tools/run-web.sh [PORT]     (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
case "$port" in
  '' | *[!0-9]*) echo "usage: tools/run-web.sh [PORT]" >&2; exit 2 ;;
esac

tools/bootstrap.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"

pages=(build/web/bin/*.html)
if [ ! -e "${pages[0]}" ]; then
  echo "run-web: the build made no pages" >&2
  exit 1
fi
echo "run-web: the pages, served from build/web:"
for page in "${pages[@]}"; do
  echo "    http://127.0.0.1:$port/bin/$(basename "$page")"
done
exec python3 -m http.server --bind 127.0.0.1 "$port" --directory build/web
