#!/usr/bin/env bash
# Tries the link's recovery as a person would, under Xvfb against zorvi51-sim:
# the simulator is killed while Online and started again on the same path, then
# one press of LinkBtn must connect and download; the same after an error reply.
#
#   PERSON_DISPLAY=:93 scripts/try_link_recovery.sh [BUILD_DIR] [SHOT_DIR]
#
# Needs /work/shared/tools/person.sh (or PERSON_SH), Xvfb, xdotool, ImageMagick.
set -u
build=$(realpath "${1:-build}")
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "${PERSON_SH:-/work/shared/tools/person.sh}"
# The program remembers the port that connected in settings.ini: keep that out of the user's own.
export XDG_CONFIG_HOME="$shots/config"
link=/tmp/zorvi51-sim-${PERSON_DISPLAY#:}
link_x=957 link_y=49   # LinkBtn ("联机"), window-relative
failures=0

press_link_once_and_wait() {   # press_link_once_and_wait LABEL
  person_key Return   # the message box of the loss
  person_mark
  person_click $link_x $link_y
  if person_wait "end of download" 20; then
    echo "$1: one press: connected and downloaded ($(person_since | grep -c 'block read') block reads)"
  else
    echo "$1: one press did not connect"; failures=$((failures + 1))
  fi
  sleep 1
}

person_start "$build" --link "$link" || exit 1
person_shot "$shots/1-online.png"

kill "$person_sim"; wait "$person_sim" 2>/dev/null
sleep 4   # the keep-alive notices the silence after about 2 s: "已断开连接!"
person_shot "$shots/2-disconnected.png"
# Started again on the same path; it answers its 150th frame (a poll, once Online) with the error status.
"$build/zorvi51-sim" --link "$link" --error-reply 150 >>"$person_dir/sim.log" 2>&1 & person_sim=$!
sleep 1
press_link_once_and_wait "simulator restarted"
person_shot "$shots/3-reconnected.png"

sleep 5   # "错误应答!" and the offline status
person_shot "$shots/4-error-reply.png"
press_link_once_and_wait "after the error reply"
person_shot "$shots/5-reconnected.png"

person_stop
echo "screenshots in $shots"
exit $failures
