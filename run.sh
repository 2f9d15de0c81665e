#!/usr/bin/env bash
# Orvanta's one entry point for players and developers:
#   ./run.sh play    install what is missing, build, generate the assets, play
#   ./run.sh test    the same set-up, then every test, then again under ASan/UBSan
#   ./run.sh bench   the same set-up, then the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake make pkg-config                       # the build
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev   # window, input, sound, text
  fonts-ipafont-gothic fonts-dejavu-core          # text font (with Japanese), asset lettering
  libcairo2-dev libpng-dev                        # asset drawing, screenshots
  libgtest-dev libbenchmark-dev                   # tests and benchmarks
  xvfb xauth                                      # the game's window test on a virtual display
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  play)
    install_missing
    build build
    exec ./build/orvanta
    ;;
  test)
    install_missing
    build build
    (cd build && ctest --output-on-failure -j "$jobs")
    echo "== again with AddressSanitizer and UBSan =="
    build build-asan -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF
    (cd build-asan && ctest --output-on-failure -j "$jobs")
    ;;
  bench)
    install_missing
    build build
    ./build/orvanta_bench "${@:2}"
    ;;
  *)
    echo "usage: ./run.sh play | test | bench [benchmark options]" >&2
    exit 2
    ;;
esac
