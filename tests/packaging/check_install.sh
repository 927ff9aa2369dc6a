#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop and a
# packager rely on: the layout, the desktop entry and AppStream file under their
# standard validators, the preset file type in a MIME database built from it,
# every installed program's --version, --help and refusal of an unknown option,
# and the .deb with its Depends and maintainer scripts.
#
#   check_install.sh BUILD_DIR APP_ID VERSION MIME_TYPE PROGRAM...
set -euo pipefail
build=$(cd "$1" && pwd); app_id=$2; version=$3; mime_type=$4; shift 4
programs=("$@")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# The programs and validators run here keep their files in the work folder, not the person's.
mkdir -m 700 "$work/home" "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
expected=(
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/mime/packages/$app_id.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  "lib/udev/rules.d/60-zorvi51.rules"
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for program in "${programs[@]}"; do expected+=("bin/$program"); done
for file in "${expected[@]}"; do [[ -f "$prefix/$file" ]] || fail "not installed: $file"; done
for program in "${programs[@]}"; do [[ -x "$prefix/bin/$program" ]] || fail "not executable: bin/$program"; done
grep -q 'ATTRS{idVendor}=="0483", ATTRS{idProduct}=="6913"' "$prefix/lib/udev/rules.d/60-zorvi51.rules" ||
  fail "the udev rule does not name 0483:6913"
# The program's advice writes the same hidraw rule line when the rule is missing.
rule_line=$(grep '^SUBSYSTEM=="hidraw".*uaccess' "$prefix/lib/udev/rules.d/60-zorvi51.rules")
grep -qF "R\"($rule_line)\"" "$(dirname "$0")/../../src/link/device_access.h" ||
  fail "the hidraw rule line differs from the one the access advice writes (src/link/device_access.h)"
# The backup's system user reaches a USB processor through the zorvi51 group.
grep -q '^SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0483", ATTRS{idProduct}=="6913", GROUP="zorvi51", MODE="0660"$' \
  "$prefix/lib/udev/rules.d/60-zorvi51.rules" || fail "the udev rule does not give the processor to the zorvi51 group"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
[[ $(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/$app_id.png" | tr -s ' ') == " 0 0 0 48 0 0 0 48" ]] ||
  fail "the 48 px icon is not 48 x 48"

# The nightly backup (where zorvi51-ctl is built): the service runs the script
# under this prefix as the fixed system user; the script keeps ZORVI51_KEEP
# nights, and deletes none after a failed night.
if [[ " ${programs[*]} " == *" zorvi51-ctl "* ]]; then
  service=$prefix/lib/systemd/system/zorvi51-backup.service
  script=$prefix/libexec/zorvi51/zorvi51-backup
  expected+=("lib/systemd/system/zorvi51-backup.service" "lib/systemd/system/zorvi51-backup.timer"
             "libexec/zorvi51/zorvi51-backup")
  [[ -x "$script" ]] || fail "the backup script is not installed executable"
  grep -qx "ExecStart=$script" "$service" || fail "ExecStart does not name $script: $(grep ExecStart "$service")"
  grep -qx "User=zorvi51-backup" "$service" || fail "the backup service has no fixed user"
  grep -qx "SupplementaryGroups=dialout zorvi51" "$service" || fail "the backup service lacks dialout and zorvi51"
  if grep -q "DynamicUser" "$service"; then fail "the backup service uses a dynamic user"; fi
  if command -v systemd-analyze >/dev/null 2>&1; then
    # Only the unit's own syntax: its user exists where the .deb created it, not here.
    systemd-analyze verify "$service" 2>&1 | grep -v "zorvi51-backup\|Failed to resolve\|user\|group" | grep -i "error" &&
      fail "systemd-analyze finds errors in the backup service"
  fi
  state=$work/state; mkdir -p "$state"
  for night in 2020-01-01 2020-01-02 2020-01-03 2020-01-04 not-a-night; do mkdir -p "$state/$night"; done
  sim_log=$work/sim.txt
  "$prefix/bin/zorvi51-sim" --tcp 0 --mode-delay 5 --set 0:33=1 >"$sim_log" 2>&1 &
  sim=$!
  for _ in $(seq 50); do grep -q '^tcp://' "$sim_log" && break; sleep 0.1; done
  endpoint=$(grep -m1 '^tcp://' "$sim_log") || { kill "$sim"; fail "zorvi51-sim printed no address"; }
  # A night that fails (no processor on an unused port) deletes nothing.
  code=0; STATE_DIRECTORY=$state ZORVI51_KEEP=2 ZORVI51_PORTS="--port tcp://127.0.0.1:1" "$script" \
    >"$work/backup.txt" 2>&1 || code=$?
  [[ $code -eq 1 ]] || { kill "$sim"; fail "a failed night exited $code: $(cat "$work/backup.txt")"; }
  [[ -d "$state/2020-01-01" ]] || { kill "$sim"; fail "a failed night deleted an old backup"; }
  code=0; STATE_DIRECTORY=$state ZORVI51_KEEP=2 ZORVI51_PORTS="--port $endpoint" "$script" \
    >"$work/backup.txt" 2>&1 || code=$?
  kill "$sim"; wait "$sim" 2>/dev/null || true
  [[ $code -eq 0 ]] || fail "the backup script exited $code: $(cat "$work/backup.txt")"
  tonight=$(date +%Y-%m-%d)
  ls -d "$state/$tonight"/*/ >/dev/null 2>&1 || fail "no folder per processor in $state/$tonight: $(ls -R "$state")"
  [[ $(ls "$state/$tonight"/*/manifest.json | wc -l) -eq 1 ]] || fail "not one backup in $state/$tonight"
  kept=$(ls "$state" | tr '\n' ' ')
  [[ "$kept" == "2020-01-04 $tonight not-a-night " ]] || fail "kept '$kept', not the two newest nights and the other folder"
fi

# The desktop entry and the AppStream file, by their standard validators.
desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=zorvi51 %f" "$desktop" || fail "Exec= does not pass the file to zorvi51"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "MimeType= does not name $mime_type"
grep -qx "Icon=$app_id" "$desktop" || fail "Icon= is not $app_id"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "AppStream has no release $version"
grep -q "<modalias>usb:v0483p6913d\*</modalias>" "$metainfo" || fail "AppStream does not provide the device's modalias"

# The preset file type: a MIME database built from the installed package maps *.Nddt to it.
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" || fail "update-mime-database"
# The glob is case-insensitive; the database keeps it in lower case.
grep -qi "^[0-9]*:$mime_type:\*\.Nddt\$" "$prefix/share/mime/globs2" || fail "*.Nddt is not $mime_type in the MIME database"

# Every program: --version names the project's version, --help exits 0, an unknown option exits 2.
for program in "${programs[@]}"; do
  out=$("$prefix/bin/$program" --version) || fail "$program --version exited $?"
  [[ "$out" == *"$version"* ]] || fail "$program --version printed '$out', not $version"
  "$prefix/bin/$program" --help >"$work/help.txt" || fail "$program --help exited $?"
  [[ -s "$work/help.txt" ]] || fail "$program --help printed nothing"
  code=0; "$prefix/bin/$program" --no-such-option >/dev/null 2>"$work/usage.txt" || code=$?
  [[ $code -eq 2 ]] || fail "$program --no-such-option exited $code, not 2"
  grep -qi "usage" "$work/usage.txt" || fail "$program --no-such-option printed no usage"
done

# The .deb: Depends from dpkg-shlibdeps, the files under /usr, the maintainer scripts.
(cd "$build" && cpack -G DEB -B "$work/deb" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log") ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/*.deb)
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the .deb's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libqt6serialport6 libhidapi-hidraw0 libstdc++6; do
  [[ "$depends" == *"$library "* || "$depends" == *"$library," || "$depends" == *"$library" ]] ||
    fail "Depends lacks $library: $depends"
done
dpkg-deb -c "$deb" >"$work/contents.txt"
for file in "${expected[@]}"; do grep -q " \./usr/$file\$" "$work/contents.txt" || fail "the .deb lacks /usr/$file"; done
dpkg-deb -e "$deb" "$work/control"
grep -q "udevadm trigger" "$work/control/postinst" || fail "postinst does not trigger the udev rules"
grep -q "useradd --system" "$work/control/postinst" || fail "postinst does not create the backup's system user"
for script in postinst postrm; do
  [[ -x "$work/control/$script" ]] || fail "$script is not executable"
  grep -q "update-mime-database" "$work/control/$script" || fail "$script does not refresh the MIME database"
  grep -q "update-desktop-database" "$work/control/$script" || fail "$script does not refresh the desktop database"
done
echo "installed layout, validators and .deb: good ($depends)"
