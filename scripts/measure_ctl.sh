#!/bin/sh
# The backup time of one processor and of several at once: zorvi51-ctl against
# simulators that answer at a 57600-baud line's pace (--line-speed), on
# pseudo-terminals (and TCP ports for every second one).
#   scripts/measure_ctl.sh BUILD [COUNT...]      e.g. scripts/measure_ctl.sh build-rel 1 2 8
set -eu
build=$1
shift
[ $# -gt 0 ] || set -- 1 2 8
work=$(mktemp -d)
trap 'kill $(cat "$work"/pids 2>/dev/null) 2>/dev/null; rm -rf "$work"' EXIT
for count in "$@"; do
  ports=""
  : > "$work/pids"
  i=0
  while [ $i -lt "$count" ]; do
    if [ $((i % 2)) -eq 1 ]; then where="--tcp 0"; else where=""; fi
    # shellcheck disable=SC2086
    "$build/zorvi51-sim" --line-speed $where > "$work/sim$i" 2>&1 &
    echo $! >> "$work/pids"
    i=$((i + 1))
  done
  sleep 1
  i=0
  while [ $i -lt "$count" ]; do
    ports="$ports --port $(head -1 "$work/sim$i")"
    i=$((i + 1))
  done
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  "$build/zorvi51-ctl" $ports --password 123456 backup "$work/backup$count" > /dev/null
  end=$(date +%s%N)
  echo "backup of $count at once: $(( (end - start) / 1000000 )) ms"
  kill $(cat "$work/pids") 2>/dev/null || true
  wait 2>/dev/null || true
done
