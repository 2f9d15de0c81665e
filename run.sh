#!/usr/bin/env bash
# Orvanta's one entry point for players and developers:
#   ./run.sh play    install what is missing, build, generate the assets, play
#   ./run.sh test    the same set-up, then every test, then again under ASan/UBSan
#   ./run.sh test-quick  the same set-up, then every test of the normal build only
#   ./run.sh bench   the same set-up, then the benchmarks
#   ./run.sh fuzz [SECONDS]  the file readers' libFuzzer harnesses, SECONDS each (default 600)
#   ./run.sh soak [MINUTES]  the sanitized sim on random input for MINUTES (default 30)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake make pkg-config                       # the build
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev   # window, input, sound, text
  fonts-ipafont-gothic fonts-dejavu-core          # text font (with Japanese), asset lettering
  libcairo2-dev libpng-dev zlib1g-dev             # asset drawing, screenshots, replays
  libgtest-dev libbenchmark-dev                   # tests and benchmarks
  xvfb xauth                                      # the game's window test on a virtual display
  clang libclang-rt-14-dev                        # the fuzzers (libFuzzer comes with clang's runtime)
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

# The harnesses of fuzz/, one per file reader, built with clang in build-fuzz.
# Each runs from the seeds in fuzz/corpus/<reader>/ (written with the test
# fixtures' file writers) and keeps what it learns in build-fuzz/corpus/.
# A single allocation over 256 MB, 2 GB in all, or an input taking over
# 60 s (a hang: the slowest takes under two seconds, but a starved
# machine stretches that) counts as a failure like a crash; what failed is left in
# build-fuzz/findings/ and the harness can be run on it to see it again.
fuzz() {  # fuzz SECONDS
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target orvanta_fuzzers
  mkdir -p build-fuzz/findings
  for reader in bitmap wave ground_map save_files replay; do
    mkdir -p "build-fuzz/corpus/$reader"
    echo "== fuzzing the $reader reader for $1 s =="
    if ! ./build-fuzz/fuzz_$reader "build-fuzz/corpus/$reader" "fuzz/corpus/$reader" \
        -max_total_time="$1" -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=60 \
        -max_len=32768 -close_fd_mask=2 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$reader-" >"build-fuzz/$reader.log" 2>&1; then
      tail -n 60 "build-fuzz/$reader.log" >&2
      echo "The $reader reader failed; the input is in build-fuzz/findings/" >&2
      return 1
    fi
    grep -E '^(Done|stat::(number_of_executed_units|peak_rss_mb|new_units_added))' "build-fuzz/$reader.log"
  done
}

# The sanitized sim (the build-asan of the tests) on random input.
soak() {  # soak MINUTES
  build build-asan -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF
  tests/soak.sh build-asan/orvanta-sim "$1"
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
    echo "== the file readers' fuzzers, briefly =="
    fuzz 5
    echo "== a short soak of the sanitized sim =="
    tests/soak.sh build-asan/orvanta-sim 1
    ;;
  test-quick)
    install_missing
    build build
    (cd build && ctest --output-on-failure -j "$jobs")
    ;;
  fuzz)
    install_missing
    fuzz "${2:-600}"
    ;;
  soak)
    install_missing
    soak "${2:-30}"
    ;;
  bench)
    install_missing
    build build
    ./build/orvanta_bench "${@:2}"
    ;;
  *)
    echo "usage: ./run.sh play | test | test-quick | bench [benchmark options] | fuzz [SECONDS] | soak [MINUTES]" >&2
    exit 2
    ;;
esac
