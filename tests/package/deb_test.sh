#!/bin/sh
# Makes the Debian package of a build with cpack, unpacks it into a scratch
# root as dpkg would install it, and checks what a user gets: pintara-kml
# runs from there on the system's libraries and data, the window comes with
# its menu entry, icon and guide, and every library the programs link
# belongs to a package the package depends on, so that
# `apt install ./pintara_*.deb` brings them.
# Usage: deb_test.sh CPACK BUILD-FOLDER VERSION WINDOW(1|0) PROJ(1|0)
set -eu
cpack=$1 build=$2 version=$3 window=$4 proj=$5

for program in dpkg-deb dpkg-shlibdeps objdump; do
  if ! command -v "$program" >/dev/null; then
    echo "$program is not installed (Debian dpkg-dev, binutils): no package to test"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
set -- "$work"/out/pintara_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single pintara_*.deb among: $(ls "$work/out")"
deb=$1
[ "$(dpkg-deb -f "$deb" Package)" = pintara ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g')
echo "Depends: $(echo $depends)"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

# Every library a program links, by the package that holds it.
for program in "$root"/usr/bin/*; do
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/: .*//; s/:[a-z0-9]*//g' | tr ',' '\n' | sed 's/[[:space:]]//g')
    [ -n "$owners" ] || fail "no package holds $library, which $(basename "$program") links"
    found=0
    for owner in $owners; do
      echo "$depends" | grep -qx "$owner" && found=1
    done
    [ $found -eq 1 ] || fail "$(basename "$program") links $library of $(echo $owners), not in Depends"
  done
done

[ "$("$root/usr/bin/pintara-kml" --version)" = "pintara-kml $version" ] || fail "pintara-kml --version"
printf 'Nome\tLat\tLon\r\nPozzo\t45,1\t9,1\r\n' > "$work/punti.txt"
"$root/usr/bin/pintara-kml" -q -o - "$work/punti.txt" | grep -q '<coordinates>9.1,45.1,0</coordinates>' ||
  fail "pintara-kml from the package does not convert"
if [ "$proj" = 1 ]; then
  # PROJ's database comes from proj-data, through libproj's dependencies.
  printf 'Nord\tEst\r\n5000000\t500000\r\n' > "$work/utm.txt"
  "$root/usr/bin/pintara-kml" -q --crs EPSG:32632 -o - "$work/utm.txt" | grep -q '<coordinates>9\.' ||
    fail "pintara-kml from the package does not convert from UTM 32N"
fi

if [ "$window" = 1 ]; then
  [ -x "$root/usr/bin/pintara" ] || fail "no window program"
  entry=$root/usr/share/applications/pintara.desktop
  grep -qx 'Exec=pintara' "$entry" && grep -qx 'Icon=pintara' "$entry" || fail "menu entry"
  for icon in scalable/apps/pintara.svg 256x256/apps/pintara.png; do
    [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
  done
  [ -s "$root/usr/share/pintara/guide/index.html" ] || fail "no guide"
  echo "$depends" | grep -qx qt6-qpa-plugins || fail "Qt's platform plugins not in Depends"
  echo "$depends" | grep -qx qt6-translations-l10n || fail "Qt's own translations not in Depends"
fi
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installs and runs"
