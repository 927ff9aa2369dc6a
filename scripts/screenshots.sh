#!/usr/bin/env bash
# Pictures of every page in both languages, taken while connected to the built-in
# simulated processor, and of three EQ graphs with a varied demo EQ.
#   scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
shot() { "$build/zorvi51" --no-hid "$@" 2>/dev/null; }
for page in 0 1 2 3 4 5 6 7 8; do
  for language in zh en; do
    shot --simulate --quit-after 10000 --screenshot "$out/page-$page-$language.png" --page "$page" --language "$language" &
  done
  wait
done
shot --screenshot "$out/eq-music.png" --page 0 --language en --demo-eq
shot --screenshot "$out/eq-mic.png" --page 1 --language en --demo-eq
shot --screenshot "$out/eq-sub.png" --page 5 --language en --demo-eq
echo "pictures in $out"
