#!/usr/bin/env bash
# Regenerates every picture in docs/screenshots from the program as it is now
# (offscreen, no display needed): every page in both languages, connected to
# the built-in simulated processor; three EQ graphs with a varied demo EQ; and,
# against zorvi51-sim started with the state they show, a locked panel in the
# user role and a Mic EQ with crowded markers, in both languages; an opened
# preset file offline and its compare list.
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
    # With --simulate the picture waits for the simulated processor's download.
    shot --simulate --screenshot "$out/page-$page-$language.png" --page "$page" --language "$language" &
  done
  wait
done
shot --screenshot "$out/eq-music.png" --page 0 --language en --demo-eq
shot --screenshot "$out/eq-mic.png" --page 1 --language en --demo-eq
shot --screenshot "$out/eq-sub.png" --page 5 --language en --demo-eq

# shot_sim NAME PAGE SIM_OPTIONS...: both languages against a zorvi51-sim in that state.
shot_sim() {
  local name=$1 page=$2 language sim pty log
  shift 2
  for language in zh en; do
    log=$(mktemp)
    "$build/zorvi51-sim" "$@" >"$log" 2>&1 & sim=$!
    pty=""
    for _ in $(seq 1 50); do pty=$(head -1 "$log"); [[ -n "$pty" ]] && break; sleep 0.1; done
    [[ -n "$pty" ]] || { kill "$sim"; echo "zorvi51-sim printed no port" >&2; exit 1; }
    shot --port "$pty" --quit-after 8000 --screenshot "$out/$name-$language.png" --page "$page" --language "$language"
    kill "$sim"; wait "$sim" 2>/dev/null || true
    rm -f "$log"
  done
}
# The user role (system slot 33 = 0) with a lock code set (slot 37): the System page, locked.
shot_sim locked-user 7 --set 0:33=0 --set 0:37=1234
# Mic 1 (group 4): twelve peaking bands, four of them crowded below 60 Hz.
# Band b's frequency (table index) is slot 15 + 5b, its gain ((dB + 24) x 5) slot 16 + 5b.
crowded=()
frequencies=(15 45 31 57 135 165 195 225 255 285 315 345)
gains=(105 130 88 106 145 100 125 115 135 110 125 140)
for band in "${!frequencies[@]}"; do
  crowded+=(--set "4:$((15 + 5 * band))=${frequencies[band]}" --set "4:$((16 + 5 * band))=${gains[band]}")
done
shot_sim eq-crowded 1 "${crowded[@]}"
# save_preset FILE SIM_OPTIONS...: the current set of a zorvi51-sim in that state, saved by zorvi51-ctl.
save_preset() {
  local file=$1 sim log port
  shift
  log=$(mktemp)
  "$build/zorvi51-sim" --tcp 0 "$@" >"$log" 2>&1 & sim=$!
  port=""
  for _ in $(seq 1 50); do port=$(head -1 "$log"); [[ -n "$port" ]] && break; sleep 0.1; done
  [[ -n "$port" ]] || { kill "$sim"; echo "zorvi51-sim printed no port" >&2; exit 1; }
  ZORVI51_PASSWORD=123456 "$build/zorvi51-ctl" --port "$port" save "$file" >/dev/null
  kill "$sim"; wait "$sim" 2>/dev/null || true
  rm -f "$log"
}
# A preset file opened without the processor, and its compare list against a
# file that differs in a few parameters (music EQ band 3, the echo's level).
presets=$(mktemp -d)
save_preset "$presets/room.Nddt" "${crowded[@]}"
save_preset "$presets/last-week.Nddt" --set 3:25=140 --set 3:26=150 --set 5:1=20
for language in zh en; do
  shot "$presets/room.Nddt" --screenshot "$out/offline-file-$language.png" --page 1 --language "$language"
  shot "$presets/room.Nddt" --screenshot "$out/compare-list-$language.png" --language "$language" \
    --compare "$presets/last-week.Nddt"
done
rm -rf "$presets"
echo "pictures in $out"
