#!/usr/bin/env bash
# Connect download time and idle cost of one build, on a display (Xvfb) against
# zorvi51-sim on a pseudo-terminal.
#
#   scripts/measure_link.sh APP_BUILD SIM_BUILD DISPLAY [zorvi51-sim options...]
#
# Prints connect_download_ms (the program's own --measure-connect figure), then
# idles 20 s while Online and prints the CPU share of one core and the
# wake-ups a second (context switches of all the program's threads).
set -euo pipefail
app_build=$1 sim_build=$2 display=$3; shift 3
dir=$(mktemp -d)
export DISPLAY=$display
Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sim=""; app=""
cleanup() { for p in $app $sim $xvfb; do kill "$p" 2>/dev/null || true; done; rm -rf "$dir"; }
trap cleanup EXIT
sleep 0.5
"$sim_build/zorvi51-sim" "$@" >"$dir/sim.log" 2>&1 & sim=$!
pty=""
for _ in $(seq 1 50); do pty=$(head -1 "$dir/sim.log" 2>/dev/null || true); [ -n "$pty" ] && break; sleep 0.1; done

# The download time, as the program measures it.
"$app_build/zorvi51" --no-hid --port "$pty" --measure-connect >"$dir/app.log" 2>&1 || true
grep -o 'connect_download_ms [0-9]*' "$dir/app.log" || echo "connect_download_ms none"

# Idle while Online: CPU and wake-ups over 20 s, from /proc.
"$app_build/zorvi51" --no-hid --port "$pty" >"$dir/app2.log" 2>&1 & app=$!
for _ in $(seq 1 100); do
  [ "$(grep -c 'end of download' "$dir/sim.log")" -ge 2 ] && break
  sleep 0.1
done
sleep 3
ticks() { cat /proc/$app/task/*/schedstat | awk '{s += $1} END {printf "%d", s / 1000000}'; }  # ms on a CPU
switches() { cat /proc/$app/task/*/status | awk '/ctxt_switches/ {s += $2} END {print s}'; }
t0=$(ticks); s0=$(switches); start=$(date +%s.%N)
sleep 20
t1=$(ticks); s1=$(switches); end=$(date +%s.%N)
awk -v t="$((t1 - t0))" -v s="$((s1 - s0))" -v a="$start" -v b="$end" \
  'BEGIN { d = b - a; printf "idle_cpu_percent %.2f wakeups_per_s %.1f over_s %.1f\n", 100 * t / 1000 / d, s / d, d }'
