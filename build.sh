#!/usr/bin/env bash
# wendle's one entry point: installs what the build needs, configures, builds,
# runs the game or the tests.
#
#   ./build.sh setup              install missing Debian packages
#   ./build.sh build [--sanitize] configure and build
#   ./build.sh run [ARGS...]      build and start the game (ARGS go to the game)
#   ./build.sh test [--sanitize]  build and run every test
#   ./build.sh bench              build and run the benchmarks
#   ./build.sh fuzz [SECONDS]     build the fuzz targets with clang and run each (default 60 s)
#   ./build.sh format [--check]   format every C++ file with .clang-format (--check: only report)
#   ./build.sh monkey [EVENTS] [SEED]  build and let a seeded random player play EVENTS
#                                 events (default 100000, seed 1); a failure says how to replay it
#
# Builds made here treat warnings as errors (WENDLE_WERROR), as CI does; a
# plain cmake configure leaves them warnings.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

PACKAGES=(
  cmake ninja-build g++ pkg-config python3 clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fonts-noto-cjk libunibreak-dev
  libopenal-dev libsndfile1-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libsqlite3-dev libsodium-dev libcurl4-openssl-dev libcli11-dev librsvg2-bin libpng-dev zlib1g-dev libdeflate-dev
  desktop-file-utils
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "build.sh: installing ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs() {
  nproc 2>/dev/null || echo 2
}

configure_and_build() {
  local dir="$1"; shift
  # A build folder configured before the option existed, or by hand without
  # it, is configured again so that warnings stop this build as they stop CI.
  if [ ! -f "$dir/build.ninja" ] || ! grep -q '^WENDLE_WERROR:BOOL=ON$' "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" -G Ninja -DWENDLE_WERROR=ON "$@"
  fi
  cmake --build "$dir" --parallel "$(jobs)"
}

build_dir() {
  if [ "${1:-}" = "--sanitize" ]; then echo build-sanitize; else echo build; fi
}

build_cmd() {
  local dir
  dir="$(build_dir "${1:-}")"
  if [ "$dir" = build-sanitize ]; then
    configure_and_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDLE_SANITIZE=ON
  else
    configure_and_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
}

cmd="${1:-}"
if [ $# -gt 0 ]; then shift; fi
case "$cmd" in
  setup)
    setup
    ;;
  build)
    setup
    build_cmd "${1:-}"
    ;;
  run)
    setup
    build_cmd
    exec ./build/wendle "$@"
    ;;
  test)
    setup
    dir="$(build_dir "${1:-}")"
    build_cmd "${1:-}"
    if [ "$dir" = build-sanitize ]; then
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      # Mesa's GL rasteriser runs threads that the leak checker cannot stop
      # safely; the sanitizer run draws with the software renderer (the
      # plain run covers GL).
      export WENDLE_RENDERER=software
    fi
    ctest --test-dir "$dir" --output-on-failure --parallel "$(jobs)"
    ;;
  bench)
    setup
    build_cmd
    for b in build/bench/*_bench; do
      [ -x "$b" ] && "$b"
    done
    ;;
  monkey)
    setup
    build_cmd
    exec bash tools/monkey/monkey.sh "$ROOT/build/wendle" "${1:-100000}" "${2:-1}"
    ;;
  fuzz)
    setup
    seconds="${1:-60}"
    if ! command -v clang++ >/dev/null; then
      apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang
    fi
    if [ ! -f build-fuzz/build.ninja ]; then
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DWENDLE_FUZZ=ON -DWENDLE_TESTS=OFF -DWENDLE_BENCH=OFF
    fi
    cmake --build build-fuzz --parallel "$(jobs)" --target fuzz_targets
    status=0
    for f in build-fuzz/fuzz/*_fuzz; do
      [ -x "$f" ] || continue
      name="$(basename "$f")"
      corpus="fuzz/corpus/${name%_fuzz}"
      work="build-fuzz/corpus/${name%_fuzz}"
      mkdir -p "$work"
      # A reader's words (fuzz/<target>.dict) help the fuzzer past its checks.
      dict=()
      [ -f "fuzz/${name%_fuzz}.dict" ] && dict=(-dict="fuzz/${name%_fuzz}.dict")
      echo "== $name for ${seconds}s"
      "$f" -max_total_time="$seconds" "${dict[@]}" "$work" "$corpus" || status=1
    done
    exit $status
    ;;
  format)
    setup
    if [ "${1:-}" = "--check" ]; then
      # Lists every file whose layout differs from .clang-format and fails.
      git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    else
      git ls-files '*.cpp' '*.h' | xargs clang-format -i
    fi
    ;;
  *)
    echo "usage: ./build.sh setup | build [--sanitize] | run [ARGS...] | test [--sanitize] | bench | fuzz [SECONDS] | format [--check] | monkey [EVENTS] [SEED]" >&2
    exit 2
    ;;
esac
