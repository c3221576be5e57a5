#!/usr/bin/env bash
# The programs' pictures through the framework's OpenGL 1.1 layer over
# OpenGL ES 2 (the es2 preset) against the same pictures through Mesa's
# desktop OpenGL (the default preset), on the headless display: the grass
# scene (windowed, full-screen, keys 1 to 5, a left and a right drag), the
# starter program and the image-buttons example. Builds both presets, takes
# the pictures in each and prints a table of how far apart they are.
#
#   tools/layer-pictures.sh [DIR]   keeps the pictures and difference maps in DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="${1:-$(mktemp -d "${TMPDIR:-/tmp}/orvex-layer-pictures.XXXXXX")}"
mkdir -p "$out"

tools/bootstrap.sh tests
for preset in default es2; do
  cmake --preset "$preset" -DORVEX_BUILD_TESTS=ON >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)" --target grass-snapshot hello_check buttons_example picture-compare \
    grass_image_files buttons_example_pictures >/dev/null
done

# name|program and arguments (run in the build's bin directory)
cases=(
  "grass, windowed|grass-snapshot --answer no"
  "grass, full-screen (1280x720)|grass-snapshot --answer yes --screen 1280x720"
  "grass, key 1|grass-snapshot --key 1"
  "grass, key 2|grass-snapshot --key 2"
  "grass, key 3|grass-snapshot --key 3"
  "grass, key 4|grass-snapshot --key 4"
  "grass, key 5|grass-snapshot --key 5"
  "grass, left drag|grass-snapshot --drag-left 40,-20"
  "grass, right drag|grass-snapshot --drag-right 30"
  "starter program|hello_check --snapshot"
  "image-buttons example|buttons_example --snapshot"
)

echo "| picture | size | mean difference (levels of 255) | pixels more than 8 levels apart | largest |"
echo "|---|---|---|---|---|"
n=0
for c in "${cases[@]}"; do
  name=${c%%|*}
  command=${c#*|}
  n=$((n + 1))
  ext=png
  [[ $command == hello_check* ]] && ext=ppm
  for preset in default es2; do
    file="$out/$n-$preset.$ext"
    case "$command" in
      grass-snapshot*) (cd "build/$preset/bin" && ORVEX_DRIVER=headless ./$command --out "$file" >/dev/null 2>&1) ;;
      *) (cd "build/$preset/bin" && ORVEX_DRIVER=headless ./$command "$file" >/dev/null 2>&1) ;;
    esac
  done
  figures=$("$root/build/default/bin/picture-compare" "$out/$n-default.$ext" "$out/$n-es2.$ext" --diff "$out/$n-difference.ppm")
  # "WxH: mean M levels, P% of pixels more than 8 levels apart, largest L"
  size=${figures%%:*}
  mean=$(sed -E 's/.*mean ([0-9.]+) levels.*/\1/' <<<"$figures")
  share=$(sed -E 's/.* ([0-9.]+)% of pixels.*/\1/' <<<"$figures")
  largest=$(sed -E 's/.*largest ([0-9]+).*/\1/' <<<"$figures")
  echo "| $name | $size | $mean | $share % | $largest |"
done
echo
echo "layer-pictures: pictures (N-default, N-es2) and difference maps in $out"
