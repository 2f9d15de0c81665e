#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then the installed game as a
# player would start it: it must say its assets are under the prefix, and
# run a few hundred frames on SDL's dummy drivers (no display, no sound)
# without missing a file, writing its settings into the player's data folder.
set -u
cmake_command="$1"
build="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with space"
fail() { echo "FAIL: $*"; exit 1; }

"$cmake_command" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }

for f in bin/orvanta share/orvanta/bmp/corvane.bmp share/orvanta/wav/bgm1.wav \
    share/orvanta/mapdata/mapdata1.cl share/applications/orvanta.desktop; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/bin/orvanta" ] || fail "bin/orvanta is not executable"
# Each icon a PNG of its own size (width and height are bytes 16..23).
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvanta.png"
  [ -f "$icon" ] || fail "no ${size} px icon"
  head -c 8 "$icon" | od -An -c | grep -q 'P   N   G' || fail "the ${size} px icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
  want=" 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))"
  [ "$dims" = "$want" ] || fail "the ${size} px icon is${dims} (bytes 16..23)"
done
desktop="$prefix/share/applications/orvanta.desktop"
grep -qx "Exec=\"$prefix/bin/orvanta\"" "$desktop" || { cat "$desktop"; fail "Exec does not start the installed game"; }
grep -qx "Icon=orvanta" "$desktop" || fail "the entry names no icon"
grep -qx "Type=Application" "$desktop" || fail "the entry is not an application"

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The installed game alone, away from the build and the source.
cd "$scratch"
"$prefix/bin/orvanta" --help >"$scratch/help.txt" 2>&1 || { cat "$scratch/help.txt"; fail "--help failed"; }
grep -qF "Assets: $prefix/share/orvanta" "$scratch/help.txt" ||
  { cat "$scratch/help.txt"; fail "the installed game does not use the installed assets"; }

"$prefix/bin/orvanta" --frames 240 >"$scratch/run.txt" 2>&1
code=$?
[ "$code" -eq 0 ] || { cat "$scratch/run.txt"; fail "the installed game ended with code $code"; }
if grep -q "cannot" "$scratch/run.txt"; then cat "$scratch/run.txt"; fail "the installed game missed something"; fi
[ -f "$XDG_DATA_HOME/orvanta/savedata/settings.ini" ] || fail "no settings.ini in the player's save folder"
echo "installed into $prefix and ran 240 frames from there"
