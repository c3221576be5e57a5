#!/usr/bin/env bash
# Orvex used by programs outside this tree, in the ways they bring it in:
#
# - Installed: installs the default build into a fresh prefix, builds
#   examples/hello with its own CMakeLists.txt (as the README shows), builds
#   examples/consumer once through the CMake package and once through
#   pkg-config, and runs the consumer's check of the starter program on the
#   headless display, both builds.
# - Inside their own build: examples/subproject, a project with compile
#   options and a program directory of its own, brings this checkout in once
#   with FetchContent (a Release build) and once as its subdirectory orvex
#   with add_subdirectory (a MinSizeRel build). Each build must be free of
#   warnings; Orvex's warning options must be on Orvex's targets only, without
#   -Werror, and the project's own on its targets; Orvex's tests, benchmarks,
#   tools and examples must not be part of it; the starter program's check
#   must pass, and the grass program must be in the project's program
#   directory with its seven image files.
#
# The Debian package is tested by tools/debian-package-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tools/bootstrap.sh program

say() { echo "consumer-tests: $*"; }
fail() { say "FAILED: $*"; exit 1; }

[ -f build/default/CMakeCache.txt ] ||
  cmake --preset default -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset default -j"$(nproc)" --target orvex orvex_platform

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

# ---- the installed package ---------------------------------------------------

say "installing into $prefix"
cmake --install build/default --prefix "$prefix" >/dev/null
pc_dir=$(dirname "$(find "$prefix" -name orvex.pc -print -quit)")
[ -f "$pc_dir/orvex.pc" ] || fail "no orvex.pc installed"

say "examples/hello through find_package(orvex)"
cmake -S examples/hello -B "$work/hello" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/hello" -j"$(nproc)"

say "examples/consumer through find_package(orvex COMPONENTS headless)"
cmake -S examples/consumer -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" -j"$(nproc)"
"$work/cmake/hello_check"

say "examples/consumer through pkg-config"
mkdir -p "$work/pkg-config"
PKG_CONFIG_PATH="$pc_dir" make -s -C examples/consumer O="$work/pkg-config" -j"$(nproc)"
"$work/pkg-config/hello_check"

# Nothing of the source tree may have been needed: the consumer's include
# paths name the prefix only.
if grep -rqs -- "-I$root" "$work/cmake" 2>/dev/null; then
  fail "the CMake consumer's build reached into the source tree"
fi

# ---- inside another project's build ----------------------------------------

# The compile options of a target of the Makefile build in DIR/CMakeFiles/TARGET.dir.
compile_options() { sed -n 's/^CXX_FLAGS = //p' "$1/CMakeFiles/$2.dir/flags.make"; }
has_option() { [[ " $1 " == *" $2 "* ]]; }

# subproject NAME BUILD-TYPE SOURCE-DIR [CMAKE-ARGUMENT...]: builds
# examples/subproject (copied to SOURCE-DIR) and checks the build.
subproject() {
  local name=$1 type=$2 source=$3
  shift 3
  local build="$work/$name-build" options target option dir file
  say "examples/subproject with $name, $type"
  cmake -G "Unix Makefiles" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE="$type" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "$name: configuring"; }
  cmake --build "$build" -j"$(nproc)" >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: building"; }
  if grep -q 'warning:' "$work/$name.log"; then
    grep -B2 -A6 'warning:' "$work/$name.log"
    fail "$name: the build has warnings"
  fi

  for target in hello hello_renamed hello_check; do
    options=$(compile_options "$build" "$target")
    has_option "$options" -Wconversion || fail "$name: $target lost the project's own options ($options)"
    for option in -Wpedantic -Wshadow -Wno-missing-field-initializers -Werror; do
      ! has_option "$options" "$option" || fail "$name: Orvex's $option reached the project's $target ($options)"
    done
  done
  dir=$(find "$build" -path '*/framework/CMakeFiles/orvex.dir' -print -quit)
  [ -n "$dir" ] || fail "$name: no build directory of Orvex's framework"
  dir=${dir%/framework/CMakeFiles/orvex.dir}
  options=$(compile_options "$dir/framework" orvex)
  has_option "$options" -Wshadow || fail "$name: Orvex's own warnings are not on its targets ($options)"
  ! has_option "$options" -Werror || fail "$name: Orvex's warnings are errors in another project's build"
  for target in tests benchmarks examples tools/soak tools/grass-snapshot; do
    [ ! -e "$dir/$target" ] || fail "$name: Orvex's $target is part of another project's build"
  done

  "$build/programs/hello_check" | tail -n 1
  for file in grass grassb00.tga grassb01.tga grassb02.tga grassc00.tga grassc01.tga Floor04.bmp wall.bmp; do
    [ -f "$build/programs/$file" ] || fail "$name: no $file in the project's program directory"
  done
}

mkdir -p "$work/fetchcontent" "$work/subdirectory"
cp examples/subproject/CMakeLists.txt "$work/fetchcontent/"
cp examples/subproject/CMakeLists.txt "$work/subdirectory/"
ln -s "$root" "$work/subdirectory/orvex"
subproject FetchContent Release "$work/fetchcontent" -DORVEX_SOURCE_DIR="$root"
subproject add_subdirectory MinSizeRel "$work/subdirectory"
say "all passed"
