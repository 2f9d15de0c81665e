#!/usr/bin/env bash
# Soak: orvanta-sim, built with ASan and UBSan, run again and again on random
# input for MINUTES: the menus from the splash, every stage (the ship mortal
# or invulnerable, any ship and difficulty) and the BEAT MACHINE, at several
# refresh rates, half the runs with the window closed at a random frame. All
# runs share one save folder, so each reads what the ones before it wrote.
# Fails on a sanitizer line, a crash or non-zero exit, a run that takes far
# too long (a hang), or a save file the game no longer reads back as it
# wrote it (wrong size, a leftover temporary file, or a reader correcting it).
#
#   tests/soak.sh SIM MINUTES [SEED]
#
# The seed is printed first; the same seed gives the same runs. A failing
# run's input and command line are kept and printed.
set -u

sim=$1
minutes=$2
seed=${3:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed
work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-soak.XXXXXX")
saves=$work/saves
keys=(up down left right z x c a s d q w esc space)
rates=(60 59.94 30 50 75 120 144 165 240 360)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "soak: $minutes min, seed $seed, in $work"

# Random key presses and releases over `frames` frames: mostly short taps
# and holds of the arrows and the shot, now and then the other buttons; Esc
# rarely, since it pauses a stage and quits from the title.
write_input() {  # write_input FILE FRAMES
  local file=$1 frames=$2 f=0 key
  : >"$file"
  while [ "$f" -lt "$frames" ]; do
    if [ $((RANDOM % 40)) -eq 0 ]; then
      key=esc
    elif [ $((RANDOM % 3)) -eq 0 ]; then
      key=${keys[$((RANDOM % 13))]}
      [ "$key" = esc ] && key=space
    else
      key=${keys[$((RANDOM % 5))]}
    fi
    echo "$f +$key" >>"$file"
    echo "$((f + 1 + RANDOM % 90)) -$key" >>"$file"
    f=$((f + 1 + RANDOM % 25))
  done
  # Half the runs end with the window closed at a random frame.
  [ $((RANDOM % 2)) -eq 0 ] && echo "$(( (RANDOM * 32768 + RANDOM) % frames )) close" >>"$file"
}

# Each save file the runs wrote must have its record's size, with no
# temporary file left beside it.
check_saves() {
  local name size
  for name in scoredata2.dat:1920 pad.dat:16; do
    if [ -e "$saves/${name%%:*}" ]; then
      size=$(stat -c %s "$saves/${name%%:*}")
      [ "$size" -eq "${name##*:}" ] || { echo "${name%%:*} is $size bytes"; return 1; }
    fi
  done
  if compgen -G "$saves/*.tmp*" >/dev/null; then
    echo "a temporary save file was left behind"
    return 1
  fi
}

fail() {  # fail WHY ARGS...
  local why=$1
  shift
  mkdir -p "$work/failed"
  cp "$work/input.txt" "$work/failed/"
  echo "$sim $*" >"$work/failed/command.txt"
  echo "soak: FAILED after $runs runs ($frames_total frames): $why" >&2
  echo "soak: command: $sim $*" >&2
  echo "soak: input, command and output kept in $work/failed (seed $seed)" >&2
  tail -n 40 "$work/err.txt" >&2
  cp "$work/err.txt" "$work/failed/"
  exit 1
}

runs=0
frames_total=0
start=$(date +%s)
deadline=$((start + minutes * 60))
while [ "$(date +%s)" -lt "$deadline" ]; do
  hz=${rates[$((RANDOM % ${#rates[@]}))]}
  args=(--hz "$hz" --save-dir "$saves" --input "$work/input.txt")
  case $((RANDOM % 10)) in
    0 | 1 | 2) frames=$((300 + RANDOM % 3000)) ;;  # the splash and the menus
    3 | 4 | 5) frames=$((300 + RANDOM % 6000))
       args+=(--start "$((1 + RANDOM % 5)):$((RANDOM % 3)):$((RANDOM % 8 - 1))") ;;
    6 | 7) frames=$((300 + RANDOM % 12000))
       args+=(--start "$((1 + RANDOM % 5)):$((RANDOM % 3)):$((RANDOM % 8 - 1))" --invulnerable) ;;
    *) frames=$((300 + RANDOM % 8000))
       args+=(--machine "$((1 + RANDOM % 5))") ;;
  esac
  # No run may go far past the end: runs are cut to the frames the time
  # left allows at the speed seen so far (a guess of 20 a second at first).
  now=$(date +%s)
  speed=$(( runs > 0 ? frames_total / (now - start > 0 ? now - start : 1) : 20 ))
  left=$(( (deadline - now) * (speed > 0 ? speed : 1) ))
  [ "$frames" -gt "$left" ] && frames=$(( left > 100 ? left : 100 ))
  args+=(--frames "$frames")
  write_input "$work/input.txt" "$frames"
  # The sanitized build runs about 100 frames a second when it has a core;
  # the limit leaves room for a machine busy with other work (a niced soak
  # behind a test run once took 82 s for what takes 5 s alone).
  limit=$((120 + frames / 5))
  timeout --kill-after=10 "$limit" "$sim" "${args[@]}" >/dev/null 2>"$work/err.txt"
  rc=$?
  runs=$((runs + 1))
  frames_total=$((frames_total + frames))
  [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ] && fail "hung (killed after $limit s)" "${args[@]}"
  [ "$rc" -ne 0 ] && fail "exit code $rc" "${args[@]}"
  grep -qE 'Sanitizer|runtime error' "$work/err.txt" && fail "sanitizer report" "${args[@]}"
  grep -qE 'save file|score file|button file|could not save' "$work/err.txt" &&
    fail "a save file did not read back" "${args[@]}"
  why=$(check_saves) || fail "$why" "${args[@]}"
done
echo "soak: $runs runs, $frames_total frames in $minutes min, no failures (seed $seed)"
rm -rf "$work"
