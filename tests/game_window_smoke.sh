#!/usr/bin/env bash
# The real game in a real (virtual) X server: it must open its window, keep
# running, and end with exit code 0 when asked to close (SIGTERM reaches SDL
# as a quit, the same path as the window's close button).
set -u
game="$1"
if [ "${2:-}" != "--inside" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 1; }
  # xvfb-run waits until the server is ready before starting us again inside it.
  exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$0" "$game" --inside
fi
export SDL_AUDIODRIVER=dummy
# In the sanitizer build, leak checking stays with the headless tests: the X
# server's GL driver is unloaded at exit, so the few blocks it keeps cannot
# even be traced to it, let alone to us.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$game" &
pid=$!
sleep 4
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"; echo "the game ended on its own with code $?"; exit 1
fi
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; echo "the game did not close"; exit 1; fi
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ]
