#!/bin/sh
# The nightly backup: every processor into STATE_DIRECTORY/YYYY-MM-DD (a folder
# per processor inside), then only the newest ZORVI51_KEEP nights (default 30)
# are kept. A night that failed deletes nothing, so a run of failed nights
# never pushes the last good backups out. The exit code is zorvi51-ctl's.
#
# Environment (from /etc/default/zorvi51-backup through the service):
#   STATE_DIRECTORY   where the nights go (systemd sets it)
#   ZORVI51_PORTS     --port options; empty: the processors on USB, else the serial ports
#   ZORVI51_PASSWORD  the system password, read by zorvi51-ctl itself
#   ZORVI51_KEEP      nights to keep, a whole number of at least 1
set -u
here=$(dirname "$0")
ctl=${ZORVI51_CTL:-$here/../../bin/zorvi51-ctl}
state=${STATE_DIRECTORY:?STATE_DIRECTORY is not set (run by zorvi51-backup.service)}
keep=${ZORVI51_KEEP:-30}
case $keep in
  ''|*[!0-9]*|0) echo "zorvi51-backup: ZORVI51_KEEP must be a whole number of at least 1, not '$keep'" >&2; exit 2 ;;
esac

# Word splitting of ZORVI51_PORTS is wanted: it holds several options.
# shellcheck disable=SC2086
"$ctl" ${ZORVI51_PORTS:-} --json backup "$state/$(date +%Y-%m-%d)"
code=$?
[ "$code" -eq 0 ] || exit "$code"

# The nights are the folders named YYYY-MM-DD; their names sort by date.
ls -1 "$state" | grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' | sort -r | tail -n +"$((keep + 1))" |
  while read -r night; do rm -rf -- "${state:?}/$night"; done
exit 0
