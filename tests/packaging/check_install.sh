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
rule_line=$(grep '^SUBSYSTEM=="hidraw"' "$prefix/lib/udev/rules.d/60-zorvi51.rules")
grep -qF "R\"($rule_line)\"" "$(dirname "$0")/../../src/link/device_access.h" ||
  fail "the hidraw rule line differs from the one the access advice writes (src/link/device_access.h)"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
[[ $(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/$app_id.png" | tr -s ' ') == " 0 0 0 48 0 0 0 48" ]] ||
  fail "the 48 px icon is not 48 x 48"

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
for script in postinst postrm; do
  [[ -x "$work/control/$script" ]] || fail "$script is not executable"
  grep -q "update-mime-database" "$work/control/$script" || fail "$script does not refresh the MIME database"
  grep -q "update-desktop-database" "$work/control/$script" || fail "$script does not refresh the desktop database"
done
echo "installed layout, validators and .deb: good ($depends)"
